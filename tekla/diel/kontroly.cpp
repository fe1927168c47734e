// Part-wide hole and notch checks after the per-view pass.

#include "tekla/diel/kontroly.hpp"

#include "drawing/diery/posuny.hpp"
#include "tekla/diel/diery.hpp"
#include "tekla/diel/pohlad.hpp"
#include "tekla/diel/pohlad_pomocky.hpp"
#include "tekla/diel/pravidla_dier.hpp"
#include "tekla/diel/pravidla_dier_detail.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

#include <QRegularExpression>

#include "base/figury.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "base/zhluky.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/rezy/obrys.hpp"
#include "profiles/hole_table/hole_table.hpp"
#include "tekla/diel/pravidla_pohladov.hpp"
#include "tekla/diel/pravidla_pohladov_detail.hpp"
#include "tekla/diery_obrysu.hpp"
#include "tekla/diery_obrysu_detail.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/symboly_dier/symboly_dier_detail.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/diel/zahlbenia.hpp"
#include "tekla/diel/zahlbenia_detail.hpp"
#include "tekla/zlomy/mierka_detail.hpp"

namespace tekla::diel {

using namespace Qt::StringLiterals;

namespace {

tekla::jakel_vyrezy::RealneX prevod_x(const Stav& st) { return realne_x_funkcia(st); }

}  // namespace

// ---------------------------------------------------------------------------
// Features in segments without a dimension

std::vector<std::pair<double, double>> pasy_z_hrany(const Stav& st, const Pohlad11& p, const QString& plocha,
                                                    const QString& ref) {
    const QString& code = st.code;
    double t = 0.0;
    std::vector<QString> strany;
    if (code == QStringLiteral("L") || (code == QStringLiteral("U") && plocha == QStringLiteral("p"))) {
        t = code == QStringLiteral("L") ? st.tf_t : st.tw_t;
        strany = {ref};
    } else if (((code == QStringLiteral("I") || code == QStringLiteral("U")) && plocha == QStringLiteral("v")) ||
               code == QStringLiteral("M")) {
        t = code == QStringLiteral("M") ? st.tw_t : st.tf_t;
        strany = {QStringLiteral("dole"), QStringLiteral("hore")};
    } else {
        return {};
    }
    if (!(t > 0)) return {};
    std::vector<std::pair<double, double>> out;
    for (const QString& s : strany) {
        if (s == QStringLiteral("dole"))
            out.emplace_back(p.Y0, p.Y0 + t / p.s);
        else if (s == QStringLiteral("hore"))
            out.emplace_back(p.Y1 - t / p.s, p.Y1);
    }
    return out;
}

bool ukazuje_plochu(const Stav& st, const PouzitelnyPohlad& e, double lo, double hi, double tol) {
    const Pohlad11& p2 = *e.p;
    std::vector<std::pair<double, double>> kusy;
    for (std::size_t i = 0; i < p2.useky.size(); ++i) {
        std::optional<double> q = 0.0;
        if (!e.posuny.empty()) {
            if (i >= e.posuny.size()) break;
            q = e.posuny[i];
        }
        if (!q) continue;
        kusy.emplace_back(p2.useky[i].first + *q, p2.useky[i].second + *q);
    }
    std::sort(kusy.begin(), kusy.end());
    std::vector<std::pair<double, double>> spoj;
    for (const auto& [a, b] : kusy) {
        if (!spoj.empty() && a <= spoj.back().second + tol)
            spoj.back().second = std::max(spoj.back().second, b);
        else
            spoj.emplace_back(a, b);
    }
    if (std::none_of(spoj.begin(), spoj.end(),
                     [&](const auto& ab) { return ab.first - tol <= lo && hi <= ab.second + tol; }))
        return false;
    const auto pasy2 = pasy_z_hrany(st, p2, e.plocha, e.ref);
    const auto v_pase2 = [&](double ya, double yb) {
        return std::any_of(pasy2.begin(), pasy2.end(), [&](const auto& b) {
            return b.first - 0.05 <= std::min(ya, yb) && std::max(ya, yb) <= b.second + 0.05;
        });
    };
    const auto dnu = [&](double xd) {
        if (_in_break_gap(xd, p2.zlomy_k)) return false;
        const auto xr = realne_x(st, p2, e.posuny, p2.x(xd));
        return xr && lo <= *xr && *xr <= hi;
    };
    for (const Ciara& c : e.tv->segs) {
        if (_os(c.lt)) continue;
        if (!(std::fabs(c.y1 - c.y2) >= 0.001)) continue;
        if (v_pase2(c.y1, c.y2)) continue;
        if (dnu(c.x1) || dnu(c.x2)) return true;
    }
    std::vector<std::array<double, 3>> kruhy2;
    for (const Obluk& a : e.tv->arcs) kruhy2.push_back({a.cx, a.cy, a.r});
    for (const Bolt& b : e.tv->bolty)
        for (const Kruh& c : b.kruhy) kruhy2.push_back({c.cx, c.cy, c.r});
    for (const auto& [cx, cy, rr] : kruhy2) {
        if (v_pase2(cy - rr, cy + rr)) continue;
        if (dnu(cx - rr) || dnu(cx) || dnu(cx + rr)) return true;
    }
    return false;
}

void prvky_bez_koty(Stav& st) {
    Vysledok& r = *st.r;
    std::set<std::pair<QString, QString>> hlasene;
    for (const PouzitelnyPohlad& e : st.pp) {
        if (_view_has_undimensioned_error(r.kontrola, e.tv->vid)) continue;
        const Pohlad11& p = *e.p;
        const auto pasy = pasy_z_hrany(st, p, e.plocha, e.ref);
        for (const tekla::zlomy::PrvkyBezKoty& run : tekla::zlomy::_prvky_bez_koty(p, e.posuny, 0.05, pasy)) {
            const auto lo = rozsah_bez_koty(p, e.posuny, p.x(run.x_od), run.prvy);
            const auto hi = rozsah_bez_koty(p, e.posuny, p.x(run.x_do), run.posledny);
            if (run.v_pase && lo && hi &&
                std::any_of(st.pp.begin(), st.pp.end(), [&](const PouzitelnyPohlad& e2) {
                    return e2.tv != e.tv && e2.plocha != e.plocha && ukazuje_plochu(st, e2, lo->first, hi->second);
                }))
                continue;
            QString druh;
            if (st.code == QStringLiteral("RO") || st.code == QStringLiteral("RU"))
                druh = QStringLiteral("výrez / štrbina v rúre");
            else if (run.na_okraji)
                druh = QStringLiteral("zárez / tvarovaný okraj");
            else
                druh = QStringLiteral("výrez");
            QString kde;
            if (lo && hi)
                kde = QStringLiteral(" (x medzi ") + base::py::qfmt_f(lo->first, 0) + QStringLiteral(" a ") + base::py::qfmt_f(hi->second, 0) +
                      QStringLiteral(" — výkres polohu neudáva)");
            if (!hlasene.insert({druh, kde}).second) continue;
            r.kontrola.append(QStringLiteral("pohľad ") + e.tv->vid + QStringLiteral(": ") + druh +
                              QStringLiteral(" v úseku bez kóty") + kde + QStringLiteral(", ručne"));
        }
    }
    for (const auto& [kluc, hodnota] : st.useky_bez_koty) {
        const QString& f = kluc.plocha;
        std::vector<double> xs_f;
        for (const Diera& d : r.diery)
            if (d.plocha == f) xs_f.push_back(d.x);
        if (hodnota.rozsah) {
            if (_hole_in_unconstrained_range(xs_f, *hodnota.rozsah)) continue;
        } else if (!xs_f.empty()) {
            continue;
        }
        r.kontrola.append(QStringLiteral("diera pásnice (bočný pohľad) v úseku bez kóty") +
                          (hodnota.text.isEmpty() ? QStringLiteral(", ručne") : hodnota.text));
    }
}

// ---------------------------------------------------------------------------
// Flange holes missing from the hole list; the back wall of a hollow section

// A flange hole whose edges no web view draws at its place (warned of as
// read), where a web view draws the edges of holes of its size in its
// flange elsewhere: an export draws every flange hole's edges there, so the
// views disagree on the hole's place (it is moved in one of them), an error
// naming the view and both places (the nearest such edges) in place of the
// warning; with no such edges the export may have left the flange's holes
// out of the web view, and the warning stands.
void diery_mimo_bocneho(Stav& st) {
    Vysledok& r = *st.r;
    for (const Stav::MimoBocneho& m : st.mimo_bocneho) {
        std::optional<double> inde;
        for (const QString& f : m.plochy) {
            const std::vector<double>* zn = st.znacky_vsetky.get(f);
            if (!zn) continue;
            std::vector<double> hrany = *zn;
            std::sort(hrany.begin(), hrany.end());
            for (std::size_t i = 0; i < hrany.size(); ++i)
                for (std::size_t j = i + 1; j < hrany.size() && hrany[j] - hrany[i] <= m.d + 1.5; ++j) {
                    const double x = (hrany[i] + hrany[j]) / 2;
                    if (std::fabs(hrany[j] - hrany[i] - m.d) <= 1.5 &&
                        (!inde || std::fabs(x - m.x) < std::fabs(*inde - m.x)))
                        inde = x;
                }
        }
        if (inde) {
            QStringList plochy;
            for (const QString& f : m.plochy) plochy << f;
            const QString t = u"pohľad "_s + m.vid + u": diera Ø"_s + base::py::qfmt_g(m.d) + u" v pásnici "_s +
                              plochy.join(u", "_s) + u" pri x "_s + base::py::qfmt_g(m.x) +
                              u", bočný pohľad ju nekreslí, kreslí hrany diery Ø"_s + base::py::qfmt_g(m.d) +
                              u" pri x "_s + base::py::qfmt_g(base::py::round(*inde, 1)) +
                              u" — pohľady si protirečia, ručne"_s;
            if (!r.kontrola.contains(t)) r.kontrola.append(t);
            r.varovania.removeAll(u"x="_s + base::py::qfmt_g(m.x) +
                                  u": diera v pásnici nie je v bočnom pohľade — plocha z kresby"_s);
        }
    }
}

namespace {
// Whether the front view draws both edges of an angle's leg u hole of
// diameter d at real x (each within 1.5 mm of an edge across leg u).
bool v_pasnici_ramena(const Stav& st, double x, double d) {
    const auto znacena = [&](double hrana) {
        return std::any_of(st.znacky_ramena.begin(), st.znacky_ramena.end(),
                           [hrana](double z) { return std::fabs(z - hrana) <= 1.5; });
    };
    return znacena(x - d / 2) && znacena(x + d / 2);
}
}  // namespace

void chybajuce_diery_pasnic(Stav& st) {
    Vysledok& r = *st.r;
    for (const QString& f : {QStringLiteral("o"), QStringLiteral("u")}) {
        const auto* zn = st.znacky.get(f);
        const std::vector<double> hrany = zn ? *zn : std::vector<double>{};
        std::vector<std::pair<double, double>> diery;
        for (const Diera& d : r.diery)
            if (d.plocha == f) diery.emplace_back(d.x, d.d + d.slot);
        std::vector<double> chyba = drawing::rezy::chybajuce_diery(hrany, diery);
        if (!chyba.empty() && st.code == QStringLiteral("I")) chyba = _dopln_z_roztece(r, st.pp, f, chyba);
        // Flange holes that only the front view shows, as their edges, have
        // no place across the flange the drawing gives: they are left to the
        // manual fix (an I's were written at the y of its other flange holes,
        // one hole as a pair, and a channel's in the flange's middle, each
        // under a warning with the part passed).
        if (chyba.empty()) continue;
        QStringList xs;
        for (std::size_t i = 0; i < chyba.size() && i < 6; ++i) xs.append(base::py::qfmt_f(chyba[i], 0));
        r.kontrola.append(QStringLiteral("bočný pohľad ukazuje ") + QString::number(chyba.size()) +
                          QStringLiteral(" dier v ") +
                          (f == QStringLiteral("o") ? QStringLiteral("hornej") : QStringLiteral("spodnej")) +
                          QStringLiteral(" pásnici, ktoré v NC1 nie sú (x≈") + xs.join(QStringLiteral(", ")) +
                          (chyba.size() > 6 ? QStringLiteral("…") : QString()) + QStringLiteral(") — doplniť ručne"));
    }
    // An angle whose other leg's holes the front view shows only as their
    // edges, while no view of that leg gave them.
    if (st.code == QStringLiteral("L") && !st.znacky_ramena.empty()) {
        std::vector<std::pair<double, double>> diery;
        for (const Diera& d : r.diery)
            if (d.plocha == QStringLiteral("u")) diery.emplace_back(d.x, d.d + d.slot);
        const std::vector<double> chyba = drawing::rezy::chybajuce_diery(st.znacky_ramena, diery);
        if (!chyba.empty()) {
            QStringList xs;
            for (std::size_t i = 0; i < chyba.size() && i < 6; ++i) xs.append(base::py::qfmt_f(chyba[i], 0));
            // Where a view of leg u gave its holes, they stand elsewhere
            // there: the views disagree on their places, named both.
            QStringList inde;
            for (const auto& [x, d] : diery)
                if (!v_pasnici_ramena(st, x, d)) inde.append(base::py::qfmt_f(x, 0));
            r.kontrola.append(
                QStringLiteral("čelný pohľad ukazuje ") + QString::number(chyba.size()) +
                QStringLiteral(" dier v druhom ramene (u), ktoré v NC1 nie sú (x≈") + xs.join(QStringLiteral(", ")) +
                (chyba.size() > 6 ? QStringLiteral("…") : QString()) +
                (inde.isEmpty() ? QStringLiteral(") — pohľad na rameno chýba, doplniť ručne")
                                : QStringLiteral("); pohľad na rameno u kreslí diery pri x≈") +
                                      inde.mid(0, 6).join(QStringLiteral(", ")) +
                                      QStringLiteral(", ktoré čelný pohľad nekreslí — pohľady si protirečia, ručne")));
        }
    }
    if (st.code != QStringLiteral("M")) return;
    tekla::symboly_dier::_steny_m(r, st.pp, st.tw_t, detail::rovna_sirka_stien_m(st), prevod_x(st));
    if (_any_flange_face_view(st.pp)) return;
    std::set<double> dd;
    for (const Diera& d : r.diery) {
        if (d.plocha != QStringLiteral("v") || !(d.d >= 9)) continue;
        const bool vacsia_vzadu = std::any_of(r.diery.begin(), r.diery.end(), [&](const Diera& h) {
            return h.plocha == QStringLiteral("h") && h.d > d.d && std::fabs(h.x - d.x) <= 1.5 &&
                   std::fabs(h.y - d.y) <= 1.5;
        });
        if (!vacsia_vzadu) dd.insert(d.d);
    }
    if (dd.empty()) return;
    QStringList t;
    for (double d : dd) t.append(base::py::qfmt_g(d));
    r.varovania.append(QStringLiteral("jäkel: len čelný pohľad — či diery Ø") + t.join(QStringLiteral("/")) +
                       QStringLiteral(" idú aj cez zadnú stenu, výkres nehovorí — overiť"));
}

// ---------------------------------------------------------------------------
// Bolt crosses whose axis misses the part

bool cez_material(const QString& code, double hr, double y1, double y2, double H) {
    std::vector<std::pair<double, double>> pasy{{0.0, hr}, {H - hr, H}};
    if (code == QStringLiteral("I")) pasy.emplace_back(H / 2 - hr, H / 2 + hr);
    return std::any_of(pasy.begin(), pasy.end(), [&](const auto& ab) { return y1 <= ab.second && y2 >= ab.first; });
}

void krize_mimo_materialu(Stav& st) {
    Vysledok& r = *st.r;
    if (!st.skrutky_bez_kruznice) return;
    if (st.code != QStringLiteral("L") && st.code != QStringLiteral("U") && st.code != QStringLiteral("I")) return;
    if (st.krizove.empty()) return;
    struct Os {
        double x, y1, y2, H;
    };
    std::vector<Os> osi;
    for (const PouzitelnyPohlad& e : st.pp) {
        const Pohlad11& p2 = *e.p;
        for (const Bolt& bb : e.tv->bolty) {
            // The arms of a hidden-hole cross (four arms round an empty
            // middle) are the cross itself, never a bolt axis: no horizontal
            // arm crosses them, so the crossing test alone would take them.
            const std::vector<tekla::symboly_dier::KruhZnacky> krize4 = tekla::symboly_dier::_krize(bb.ciary);
            for (const Usecka& l : bb.ciary) {
                if (std::fabs(l.x1 - l.x2) > 0.02 * std::fabs(l.y1 - l.y2) || std::fabs(l.y1 - l.y2) < 1e-06) continue;
                const bool rameno_krizu =
                    std::any_of(krize4.begin(), krize4.end(), [&](const tekla::symboly_dier::KruhZnacky& k) {
                        // k.r is half the reach of the arms from the centre.
                        const double tol = 0.09 * k.r + 0.001;
                        return std::fabs(l.x1 - k.cx) <= tol && std::fabs(l.x2 - k.cx) <= tol &&
                               std::min(l.y1, l.y2) >= k.cy - 2 * k.r - tol &&
                               std::max(l.y1, l.y2) <= k.cy + 2 * k.r + tol;
                    });
                if (rameno_krizu) continue;
                const bool rameno = std::any_of(bb.ciary.begin(), bb.ciary.end(), [&](const Usecka& m) {
                    return std::fabs(m.y1 - m.y2) <= 0.02 * std::fabs(m.x1 - m.x2) && std::fabs(m.x1 - m.x2) > 1e-06 &&
                           std::min(m.x1, m.x2) - 0.001 <= l.x1 && l.x1 <= std::max(m.x1, m.x2) + 0.001 &&
                           std::min(l.y1, l.y2) - 0.001 <= m.y1 && m.y1 <= std::max(l.y1, l.y2) + 0.001;
                });
                if (rameno) continue;
                const auto xr2 = realne_x(st, p2, e.posuny, p2.x(l.x1));
                if (!xr2) continue;
                const double a = p2.yr(l.y1), b = p2.yr(l.y2);
                osi.push_back({*xr2, std::min(a, b), std::max(a, b), p2.vyska_r()});
            }
        }
    }
    const double hr = std::max(st.tw_t, st.tf_t) + 0.5;
    std::unordered_set<std::uint64_t> mimo;
    for (const Diera& d : r.diery) {
        if (!st.krizove.count(d.ident.v)) continue;
        if (d.plocha != QStringLiteral("u") && d.plocha != QStringLiteral("v")) continue;
        bool blizko = false, material = false;
        for (const Os& o : osi) {
            if (!(std::fabs(o.x - d.x) <= 1.5)) continue;
            blizko = true;
            if (cez_material(st.code, hr, o.y1, o.y2, o.H)) material = true;
        }
        if (blizko && !material) mimo.insert(d.ident.v);
    }
    if (mimo.empty()) return;
    const std::size_t n = mimo.size();
    std::erase_if(r.diery, [&](const Diera& d) { return mimo.count(d.ident.v) > 0; });
    const bool krizik_ostal =
        std::any_of(r.diery.begin(), r.diery.end(), [&](const Diera& d) { return st.krizove.count(d.ident.v) > 0; });
    if (!krizik_ostal) {
        r.info.removeIf([](const QString& t) { return t.startsWith(LEN_KRIZIKOM); });
        for (base::Json& m : r.mapa) {
            if (!m.is_object() || !m.contains("_skrutky")) continue;
            base::Json par = m["_skrutky"];
            m.erase("_skrutky");
            m["skrutky_x"] = par.is_array() && par.size() > 0 ? par[0] : base::Json::array();
            m["skrutky_y"] = par.is_array() && par.size() > 1 ? par[1] : base::Json::array();
        }
    }
    r.info.append(QString::number(n) +
                  QStringLiteral(" značiek skrutiek (krížik bez kružnice) — os skrutky v bočnom pohľade dielom "
                                 "neprechádza, diera v tomto diele nie je (ako Tekla)"));
}

// ---------------------------------------------------------------------------
// Hole marks against the part's holes

namespace {

// Whether view `v` was read as a view of the part, and whether it was
// drawn broken (a hole may then stand in the part left out).
bool pouzity(const Stav& st, const TPohladPtr& v) {
    return std::any_of(st.pp.begin(), st.pp.end(), [&](const PouzitelnyPohlad& e) { return e.tv == v.get(); });
}
bool prelomeny(const Stav& st, const TPohladPtr& v) {
    return std::any_of(st.pp.begin(), st.pp.end(), [&](const PouzitelnyPohlad& e) {
        return e.tv == v.get() && e.p && (!e.p->zlomy.empty() || v->rozbaleny.value_or(false));
    });
}

}  // namespace

void znacky_bez_diery(Stav& st) {
    Vysledok& r = *st.r;
    std::vector<double> dielu;
    for (const Diera& d : r.diery) dielu.push_back(d.d);
    std::set<double> priemery(dielu.begin(), dielu.end());
    QStringList diery;
    for (const double d : priemery) diery << QStringLiteral("Ø") + base::py::qfmt_g(d);
    for (const TPohladPtr& v : st.vs) {
        if (!v || v->znacky_dier.isEmpty()) continue;
        // A mark of a view read as the part's holds to the hole marks'
        // tolerance; of another view, to the millimetre its diameter may
        // be drawn off by.
        const bool presne = pouzity(st, v);
        const bool zlom = prelomeny(st, v);
        for (const QString& t : v->znacky_dier) {
            QStringList chyba;
            for (const FiguraZnacky& f : tekla::symboly_dier::figury_dier(t)) {
                if (!f.priemer) continue;
                const double n = *f.priemer;
                if (std::any_of(dielu.begin(), dielu.end(), [&](double d) {
                        return presne ? _diameter_in_marks({d}, n) : std::fabs(d - n) <= 1.0;
                    }))
                    continue;
                const QString c = QStringLiteral("Ø") + base::py::qfmt_g(n);
                if (!chyba.contains(c)) chyba << c;
            }
            if (chyba.isEmpty()) continue;
            const QString c = QStringLiteral("pohľad ") + v->vid + QStringLiteral(": značka dier „") + t +
                              QStringLiteral("“ uvádza ") + chyba.join(QStringLiteral(" a ")) +
                              QStringLiteral(" — taký priemer nemá žiadna diera v kresbe (diery dielu: ") +
                              (diery.isEmpty() ? QStringLiteral("žiadne") : diery.join(QStringLiteral(", "))) +
                              QStringLiteral(")") +
                              (zlom && st.code == QStringLiteral("B")
                                   ? QStringLiteral(", prerušený pohľad — poloha neznáma, doplniť ručne")
                                   : QStringLiteral(", ručne"));
            if (!r.kontrola.contains(c)) r.kontrola.append(c);
        }
    }
}

// ---------------------------------------------------------------------------
// Hole list consolidation

namespace {

// A depth a hole mark writes after its diameter ("Ø18 T=8", "2xØ18 Tiefe
// 6"): the round holes of its diameter are blind to that depth, when they
// are as many as it counts (one where it writes no count) and the depth is
// short of the wall they are drilled in; else the mark is named and no hole
// changed.
void blind_holes(Stav& st) {
    Vysledok& r = *st.r;
    const auto okruhla = [](const Diera& d) {
        return d.slot == 0.0 && d.slot_y == 0.0 && !d.slot_uhol && !d.zavit && !d.zahlbenie;
    };
    for (const TPohladPtr& v : st.vs)
        for (const QString& text : v->znacky_dier) {
            const std::optional<tekla::zahlbenia::HlbkaZnacky> h = tekla::zahlbenia::hlbka_znacky(text);
            if (!h) continue;
            const QString t = base::py::strip(text);
            const QString zac = u"pohľad "_s + v->vid + u": značka dier „"_s + t + u"“ uvádza hĺbku „"_s + h->text +
                                u"“ (slepá diera)"_s;
            const auto nazvi = [&](const QString& preco) {
                const QString c = zac + u" — "_s + preco + u", ručne"_s;
                if (!r.kontrola.contains(c)) r.kontrola.append(c);
            };
            if (!h->chyba.isEmpty()) {
                nazvi(h->chyba);
                continue;
            }
            // The diameter and the count before the depth.
            const QString hlava = tekla::zahlbenia::pred_zahlbenim(t).value_or(QString());
            std::optional<double> priemer;
            long long pocet = 1;
            if (const std::vector<base::figury::ZnackaDier> z = base::figury::znacky_dier(hlava); z.size() == 1) {
                if (z[0].pocet.ok() && z[0].priemer.ok()) priemer = z[0].priemer.cislo, pocet = z[0].pocet.pocet;
            } else if (z.empty()) {
                if (const base::figury::Figura f = base::figury::priemer(hlava); f.ok()) priemer = f.cislo;
            }
            if (!priemer) {
                nazvi(u"priemer dier pred hĺbkou sa nečíta"_s);
                continue;
            }
            std::vector<std::size_t> ktore;
            for (std::size_t i = 0; i < r.diery.size(); ++i)
                if (okruhla(r.diery[i]) && std::fabs(r.diery[i].d - *priemer) <= 0.05) ktore.push_back(i);
            if (static_cast<long long>(ktore.size()) != pocet) {
                nazvi(u"značka je pre "_s + QString::number(pocet) + u" × Ø"_s + base::py::qfmt_g(*priemer) +
                      u", v kresbe je okrúhlych dier Ø"_s + base::py::qfmt_g(*priemer) + u" "_s +
                      QString::number(ktore.size()));
                continue;
            }
            const auto stena = [&](const Diera& d) {
                return r.kod == u"B"_s ? r.tf : d.plocha == u"v"_s ? r.tw : r.tf;
            };
            const auto zla = std::find_if(ktore.begin(), ktore.end(), [&](std::size_t i) {
                const Diera& d = r.diery[i];
                return !(h->hlbka < stena(d)) || (d.hlbka != 0.0 && d.hlbka != h->hlbka);
            });
            if (zla != ktore.end()) {
                const Diera& d = r.diery[*zla];
                nazvi(d.hlbka != 0.0 && d.hlbka != h->hlbka
                          ? u"iná značka jej dáva hĺbku "_s + base::py::qfmt_g(d.hlbka)
                          : u"hĺbka nie je menšia ako hrúbka steny "_s + base::py::qfmt_g(stena(d)));
                continue;
            }
            for (const std::size_t i : ktore) r.diery[i].hlbka = h->hlbka;
            const QString i = u"slepé diery Ø"_s + base::py::qfmt_g(*priemer) + u" hĺbky "_s +
                              base::py::qfmt_g(h->hlbka) + u" („"_s + t + u"“)"_s;
            if (!r.info.contains(i)) r.info.append(i);
        }
}

}  // namespace

void zluc_diery(Stav& st) {
    Vysledok& r = *st.r;
    using Miesto = std::tuple<QString, double, double>;
    auto miesto = [](const Diera& d) {
        return Miesto{d.plocha, base::py::round_half_even(d.x), base::py::round_half_even(d.y)};
    };

    // Shared marks per place.
    std::vector<std::pair<Miesto, std::vector<std::size_t>>> skup;
    {
        std::map<Miesto, std::size_t> index;
        for (std::size_t i = 0; i < r.diery.size(); ++i) {
            const Miesto k = miesto(r.diery[i]);
            auto [it, nove] = index.emplace(k, skup.size());
            if (nove) skup.push_back({k, {}});
            skup[it->second].second.push_back(i);
        }
    }
    for (const auto& [k, idx] : skup) {
        std::vector<std::shared_ptr<tekla::zahlbenia::ZnackaZahlbenia>> inds;
        std::unordered_set<const tekla::zahlbenia::ZnackaZahlbenia*> videne;
        for (std::size_t i : idx) {
            const auto it = st.zahl.find(r.diery[i].ident.v);
            if (it == st.zahl.end()) continue;
            for (const auto& z : it->second)
                if (videne.insert(z.get()).second) inds.push_back(z);
        }
        if (inds.empty()) continue;
        for (std::size_t i : idx) st.zahl[r.diery[i].ident.v] = inds;
    }

    // Hole marks stating a diameter no hole has (a plate's hole may stand in
    // a broken-out part of its view).
    // A mark's diameter that cannot be read ("4xD22O", "2xD22-26").
    for (const TPohladPtr& v : st.vs)
        for (const QString& t : v->znacky_dier)
            for (const FiguraZnacky& f : tekla::symboly_dier::figury_dier(t)) {
                if (f.priemer) continue;
                const QString c = QStringLiteral("pohľad ") + v->vid + QStringLiteral(": značka dier „") + t +
                                  QStringLiteral("“: ") + f.chyba + QStringLiteral(" — ručne");
                if (!r.kontrola.contains(c)) r.kontrola.append(c);
            }
    // A counterbore or a depth a mark of a view states, however it writes
    // the diameter: no NC1 hole carries it, and the holes drawn are not the
    // part (a depth behind a countersink or a thread is that mark reader's).
    for (const TPohladPtr& v : st.vs)
        for (const TextOdkaz& o : v->texty_odkaz) {
            const QString t = base::py::strip(o.text);
            const std::optional<QString> slovo = tekla::zahlbenia::slovo_valcoveho_zahlbenia(t);
            if (!slovo) continue;
            if (*slovo == u"↧"_s && (tekla::zahlbenia::_ZAHLBENIE_TEXT().match(t).hasMatch() ||
                                     tekla::zahlbenia::_ZAVIT_TEXT().match(t).hasMatch()))
                continue;
            const QString c = u"pohľad "_s + v->vid + u": značka dier „"_s + t + u"“ uvádza „"_s + *slovo +
                              u"“ (valcové zahĺbenie alebo hĺbku diery) — NC1 ho nezapíše, ručne"_s;
            if (!r.kontrola.contains(c)) r.kontrola.append(c);
        }
    // An angle a hole mark states beside its holes ("4*D18 90°"): their
    // countersink, whose size the mark does not give (a countersink word or
    // a screw's standard is the countersink marks' reader's).
    const QRegularExpression& UHOL = drawing::prevod::UHOL_ZNACKY();
    for (const TPohladPtr& v : st.vs)
        for (const QString& t : v->znacky_dier) {
            const QRegularExpressionMatch m = UHOL.match(t);
            if (!m.hasMatch() || tekla::zahlbenia::_ZAHLBENIE_TEXT().match(t).hasMatch() ||
                tekla::zahlbenia::_ZAVIT_TEXT().match(t).hasMatch() || tekla::zahlbenia::_norma_zapustna(t))
                continue;
            const QString c = u"pohľad "_s + v->vid + u": značka dier „"_s + t + u"“ uvádza uhol "_s +
                              m.captured(0).remove(u' ') +
                              u" (zahĺbenie) — priemer zahĺbenia neuvádza, NC1 by bol s obyčajnými dierami; ručne"_s;
            if (!r.kontrola.contains(c)) r.kontrola.append(c);
        }
    if (r.kontrola.isEmpty()) znacky_bez_diery(st);

    // Duplicates.
    auto kluc = [&](const Diera& d) {
        return std::pair{st.krizove.count(d.ident.v) > 0, !(d.slot != 0.0 || d.slot_y != 0.0)};
    };
    std::stable_sort(r.diery.begin(), r.diery.end(),
                     [&](const Diera& a, const Diera& b) { return kluc(a) < kluc(b); });
    std::set<Miesto> seen;
    std::map<Miesto, std::set<std::pair<bool, bool>>> smer_ov;
    // The round holes kept per place, and the diameters each place's
    // circles draw: two rings round one place that no countersink or thread
    // mark explains are a counterbore or a washer drawn round the hole.
    std::map<Miesto, std::size_t> okruhle;
    std::map<Miesto, std::set<double>> prstence;
    const auto oznacena = [&](const Diera& d) { return st.zahl.count(d.ident.v) > 0; };
    // Of a Tekla sheet's holes: the other readers' own account holds a
    // circle their holes do not explain.
    const bool tekla = r.zdroj == QStringLiteral("Tekla");
    std::set<Miesto> vysvetlene;
    std::vector<Diera> uniq;
    for (Diera& d : r.diery) {
        const Miesto k = miesto(d);
        const std::pair<bool, bool> smer{d.slot != 0.0, d.slot_y != 0.0};
        const bool jeden = smer.first != smer.second && !d.slot_uhol;
        const bool kruh = d.slot == 0.0 && d.slot_y == 0.0 && !d.bez_kruhu.v && std::isfinite(d.d) && d.d > 0.0;
        if (kruh) prstence[k].insert(base::py::round(d.d, 1));
        if (oznacena(d) || d.zahlbenie || d.zavit) vysvetlene.insert(k);
        if (seen.insert(k).second) {
            if (jeden) smer_ov[k].insert(smer);
            if (kruh) okruhle[k] = uniq.size();
            uniq.push_back(std::move(d));
            continue;
        }
        // The hole of a place is its smallest circle.
        if (const auto it = okruhle.find(k); tekla && kruh && it != okruhle.end() && d.d < uniq[it->second].d) {
            const std::size_t i = it->second;
            uniq[i].d = d.d;
            continue;
        }
        const auto it = smer_ov.find(k);
        if (jeden && it != smer_ov.end() && !it->second.count(smer)) {
            it->second.insert(smer);
            uniq.push_back(std::move(d));
        }
    }
    QStringList prstenec;
    for (const auto& [k, priemery] : prstence) {
        if (!tekla || priemery.size() < 2 || vysvetlene.count(k)) continue;
        QStringList p;
        for (const double d : priemery) p << u"Ø"_s + base::py::qfmt_g(d);
        const auto& [plocha, x, y] = k;
        if (prstenec.size() < 8)
            prstenec << u"plocha "_s + plocha + u", x "_s + base::py::qfmt_g(base::py::round(x, 1)) + u", y "_s +
                            base::py::qfmt_g(base::py::round(y, 1)) + u": "_s + p.join(u" a "_s);
    }
    if (!prstenec.isEmpty())
        r.kontrola << u"sústredné kružnice na jednom mieste bez značky zahĺbenia: "_s + prstenec.join(u"; "_s) +
                          u" — valcové zahĺbenie alebo kreslená podložka? NC1 zapíše len dieru najmenšieho priemeru; "_s
                          u"ručne"_s;
    r.diery = std::move(uniq);
    blind_holes(st);
}

// ---------------------------------------------------------------------------
// Slots, countersinks and marks left over

void drazky_a_zahlbenia(Stav& st) {
    Vysledok& r = *st.r;
    tekla::symboly_dier::_zrus_kruhy_v_ovaloch(r);
    std::vector<const TPohlad*> pohlady;
    for (const PouzitelnyPohlad& e : st.pp) pohlady.push_back(e.tv);
    for (const TPohladPtr& v : st.vs) pohlady.push_back(v.get());
    Krizove krizove;
    for (std::uint64_t id : st.krizove) {
        const auto it = st.bok.find(id);
        krizove[id] = it == st.bok.end() ? std::nullopt : it->second;
    }
    _kontrola_ovalu_zo_znacky(r, pohlady, krizove);
    const ZnackyDier zahl(st.zahl.begin(), st.zahl.end());
    const auto pouzite = _vyries_zahlbenia(r, st.pp, prevod_x(st), zahl);
    std::unordered_set<const tekla::zahlbenia::ZnackaZahlbenia*> videne;
    for (const TPohlad* tv_z : pohlady)
        for (const auto& zp : tv_z->zahlbenia) {
            tekla::zahlbenia::ZnackaZahlbenia& z = *zp;
            if (pouzite.count(&z) || !videne.insert(&z).second) continue;
            z._vyhodnotene = true;
            const QString co = z.druh == QStringLiteral("zavit") ? QStringLiteral("závit") : QStringLiteral("zahĺbenie");
            const Pohlad11* p_z = nullptr;
            for (const PouzitelnyPohlad& e : st.pp)
                if (e.tv == tv_z) {
                    p_z = e.p;
                    break;
                }
            std::vector<const Bolt*> bb_z;
            if (z.bolt)
                for (const Bolt& b : tv_z->bolty)
                    if (b.id == z.bolt) bb_z.push_back(&b);
            if (p_z && !bb_z.empty() && !bb_z.front()->kruhy.empty() &&
                std::all_of(bb_z.front()->kruhy.begin(), bb_z.front()->kruhy.end(), [&](const Kruh& c) {
                    return c.cx + c.r < p_z->X0 - 0.05 || c.cx - c.r > p_z->X1 + 0.05 || c.cy + c.r < p_z->Y0 - 0.05 ||
                           c.cy - c.r > p_z->Y1 + 0.05;
                }))
                continue;
            if (z.vyslovne) {
                r.kontrola.append(QStringLiteral("pohľad ") + z.vid + QStringLiteral(": výkres označuje ") + co +
                                  QStringLiteral(" („") + z.text + QStringLiteral("“), ale ") +
                                  (z.bolt             ? QStringLiteral("jeho diera nie je v NC1")
                                   : z.kruh_pri_texte ? QStringLiteral("diera najbližšia k textu nie je jeho veľkosti")
                                                      : QStringLiteral("odkaz nesmeruje na dieru")) +
                                  QStringLiteral(" — ručne"));
            } else {
                const QString msg = QStringLiteral("pohľad ") + z.vid +
                                    QStringLiteral(": výkres spomína skrutku so zápustnou hlavou („") + z.text +
                                    QStringLiteral("“) — zahĺbenie nekótuje, NC1 je bez zahĺbenia — overiť");
                if (!r.varovania.contains(msg)) r.varovania.append(msg);
            }
        }
}

// ---------------------------------------------------------------------------
// Ellipse arcs outside the skew end cuts

void elipsy_mimo_rezov(Stav& st) {
    Vysledok& r = *st.r;
    if (st.elipsy_r.empty()) return;
    double rozsah[2] = {0.0, 0.0};
    for (const drawing::rezy::Zaznam& z : st.zaznamy)
        for (std::size_t i = 0; i < z.konce.size() && i < 2; ++i) {
            const drawing::rezy::Koniec& k = z.konce[i];
            if (!k.typ || (*k.typ != QStringLiteral("sikmy") && *k.typ != QStringLiteral("lomeny") &&
                           *k.typ != QStringLiteral("spic")))
                continue;
            std::vector<double> xs{k.x_dole, k.x_hore};
            if (k.body)
                for (const auto& b : *k.body) xs.push_back(b.x);
            if (i == 0)
                rozsah[0] = std::max(rozsah[0], *std::max_element(xs.begin(), xs.end()));
            else
                rozsah[1] = std::max(rozsah[1], r.dlzka - *std::min_element(xs.begin(), xs.end()));
        }
    for (const auto& el : st.elipsy_r) {
        const bool pri_diere = el.xa && el.xb && std::any_of(r.diery.begin(), r.diery.end(), [&](const Diera& d) {
            return (d.plocha == QStringLiteral("o") || d.plocha == QStringLiteral("u")) &&
                   d.x - d.d / 2 - 1.0 <= *el.xa && *el.xb <= d.x + d.d / 2 + d.slot + 1.0;
        });
        if (pri_diere) continue;
        if (!el.xa || !el.xb || !(*el.xb <= rozsah[0] + 1.0 || *el.xa >= r.dlzka - rozsah[1] - 1.0)) {
            r.kontrola.append(QStringLiteral("pohľad ") + el.vid + QStringLiteral(": oblúk (elipsa) mimo šikmého rezu — ručne"));
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Dashed flange notches and notch flanks

namespace {

// Whether the vertical edge at real x of record z lies wholly in a flange
// band of its view (the flank of a flange notch).
bool len_v_pasnici(const Stav& st, const drawing::rezy::Zaznam& z, double x) {
    if (z.plocha != QStringLiteral("v") && z.plocha != QStringLiteral("f")) return true;
    std::vector<double> ys;
    if (z.hrany_xy)
        for (const auto& [xh, yh] : *z.hrany_xy)
            if (std::fabs(xh - x) <= 0.05) ys.push_back(yh);
    const double tf = st.tf_t;
    if (!ys.empty()) {
        const double pb = tf + 0.6 + st.r->r;
        const auto dole = [&](double y) { return y <= pb; };
        const auto hore = [&](double y) { return y >= z.H - pb; };
        if (std::any_of(ys.begin(), ys.end(), [&](double y) { return !dole(y) && !hore(y); })) return false;
        const bool v_oboch = std::any_of(ys.begin(), ys.end(), dole) && std::any_of(ys.begin(), ys.end(), hore);
        if (!v_oboch) return true;
        // Across both bands at once: the flanks of a notch in each flange
        // at that place, unless a flange ends there (a cope or a cut).
        for (const auto& [f, rz] : z.pasnice)
            if (std::fabs(rz.first - x) <= 1.0 || std::fabs(rz.second - x) <= 1.0) return false;
        int plochy = 0;
        for (const auto& [f, zoznam] : st.zarezy_pl)
            if (std::any_of(zoznam.begin(), zoznam.end(), [&](const ZarezOkraja& n) {
                    return std::fabs(n.x1 - x) <= 0.6 || std::fabs(n.x2 - x) <= 0.6;
                }))
                ++plochy;
        return plochy >= 2;
    }
    if (!z.hrany_y) return true;
    const double k = base::py::round(x, 1);
    for (const auto& [xk, rz] : *z.hrany_y)
        if (xk == k) return rz.second <= tf + 0.6 || rz.first >= z.H - tf - 0.6;
    return true;
}

}  // namespace

void zarezy_na_konci_pasnic(Stav& st) {
    if (st.zarezy_na_konci.empty() || !(st.code == QStringLiteral("I") || st.code == QStringLiteral("U"))) return;
    Vysledok& r = *st.r;
    const double L = r.dlzka;
    const std::optional<CiaryCezPasnice> cez = ciary_cez_pasnice(st);
    const auto pri = [](const std::vector<double>& xs, double x, double tol) {
        return std::any_of(xs.begin(), xs.end(), [&](double q) { return std::fabs(q - x) <= tol; });
    };
    for (const Stav::ZarezNaKonci& n : st.zarezy_na_konci) {
        const ZarezOkraja& z = n.zarez;
        const QString dalsia = n.plocha == QStringLiteral("o") ? QStringLiteral("u") : QStringLiteral("o");
        const double x_boku = n.koniec == 0 ? z.x2 : z.x1;
        bool obe = false, jedna = false;
        // The front view across either flange at the notch's flank.
        if (cez) {
            const std::vector<double>& v_n = n.plocha == QStringLiteral("o") ? cez->o : cez->u;
            const std::vector<double>& v_d = n.plocha == QStringLiteral("o") ? cez->u : cez->o;
            if (pri(v_d, x_boku, cez->tol)) obe = true;
            else if (pri(v_n, x_boku, cez->tol))
                jedna = true;
        }
        // The far flange's own view: the same step, or its end whole.
        for (const auto& pohlad_pasnica : st.pasnica_pohladu) {
            // Plain names: a lambda does not capture structured bindings in every compiler.
            const QString& vid = pohlad_pasnica.first;
            if (pohlad_pasnica.second != dalsia || vid == n.vid) continue;
            const auto ten_isty = [&](const Stav::ZarezNaKonci& m) {
                return m.vid == vid && m.koniec == n.koniec && std::fabs(m.zarez.x1 - z.x1) <= 0.6 &&
                       std::fabs(m.zarez.x2 - z.x2) <= 0.6;
            };
            if (std::any_of(st.zarezy_na_konci.begin(), st.zarezy_na_konci.end(), ten_isty)) {
                obe = true;
                continue;
            }
            for (const drawing::rezy::Zaznam& w : st.zaznamy)
                if (w.vid == vid && w.konce.size() == 2) {
                    const drawing::rezy::Koniec& k = w.konce[std::size_t(n.koniec)];
                    if (k.typ && *k.typ != QStringLiteral("lomeny")) jedna = true;
                }
        }
        const QString co = QStringLiteral("pohľad ") + n.vid + QStringLiteral(": zárez na konci pásnice ") + n.plocha +
                           QStringLiteral(" x ") + base::py::qfmt_g(base::py::round(z.x1, 1)) + QStringLiteral("–") +
                           base::py::qfmt_g(base::py::round(z.x2, 1));
        if (obe && jedna) {
            r.kontrola.append(co + QStringLiteral(": pohľady si protirečia, či je aj v pásnici ") + dalsia +
                              QStringLiteral(" — ručne"));
            continue;
        }
        if (!obe && !jedna) {
            r.kontrola.append(co + QStringLiteral(": výkres neukazuje, či je aj v pásnici ") + dalsia +
                              QStringLiteral(" (pohľad cez zárez pásnicu ") + dalsia +
                              QStringLiteral(" nekreslí, iný pohľad to nerozhoduje) — ručne"));
            continue;
        }
        if (obe || n.zaznam >= st.zaznamy.size()) continue;
        // The near flange's alone: its notch, the view's end whole.
        std::vector<drawing::rezy::Koniec>& konce = st.zaznamy[n.zaznam].konce;
        if (konce.size() != 2) continue;
        const double xe = n.koniec == 0 ? 0.0 : L;
        konce[std::size_t(n.koniec)] = drawing::rezy::Koniec{QStringLiteral("rovny"), xe, xe, std::nullopt, 0.0};
    }
}

void skryte_zarezy_pasnic(Stav& st) {
    Vysledok& r = *st.r;
    const bool iu = st.code == QStringLiteral("I") || st.code == QStringLiteral("U");
    const double pb_s = st.tf_t + 0.6 + r.r;
    std::vector<const drawing::rezy::Zaznam*> cel_z;
    for (const drawing::rezy::Zaznam& z : st.zaznamy)
        if (z.plocha == QStringLiteral("v") || z.plocha == QStringLiteral("f")) cel_z.push_back(&z);
    // Whether a front view draws a solid edge across flange f's band at x.
    const auto stena_v_pase = [&](const QString& f, double x) {
        for (const drawing::rezy::Zaznam* z : cel_z) {
            const bool dolny = (f == QStringLiteral("u")) == (z->ref != QStringLiteral("hore"));
            if (!z->hrany_xy) continue;
            for (const auto& [xh, yh] : *z->hrany_xy)
                if (std::fabs(xh - x) <= 0.6 && (dolny ? yh <= pb_s : yh >= z->H - pb_s)) return true;
        }
        return false;
    };
    // Whether a front view draws an edge, solid or hidden, across flange f's
    // band at x (a flange away from the viewer draws its notches hidden).
    const auto hrana_v_pase = [&](const QString& f, double x) {
        for (const PouzitelnyPohlad& e : st.pp) {
            if (!e.tv || !e.p || (e.plocha != QStringLiteral("v") && e.plocha != QStringLiteral("f"))) continue;
            const bool dolny = (f == QStringLiteral("u")) == (e.ref != QStringLiteral("hore"));
            for (const Ciara& c : e.tv->segs) {
                if (_os(c.lt) || std::fabs(c.x1 - c.x2) > 0.001 || std::fabs(c.y1 - c.y2) < 0.001) continue;
                const std::optional<double> xr = detail::rx(st, *e.p, e.posuny, e.p->x(c.x1));
                if (!xr || std::fabs(*xr - x) > 0.6) continue;
                const double ya = e.p->y(c.y1), yb = e.p->y(c.y2);
                if (dolny ? std::max(ya, yb) <= pb_s : std::min(ya, yb) >= st.h - pb_s) return true;
            }
        }
        return false;
    };
    // A notch of the flange seen that the other flange, which no view shows
    // as its near face, has at the same place: the front view draws both
    // its flanks across that flange's band too (hidden where the flanges
    // point away), and the view onto the
    // flanges shows no edge of that flange of its own there. The other
    // flange has the same notch; a notch of another depth or reach would
    // show its edge in the view onto the flanges (solid inside the notch,
    // hidden under the flange), which the check of the written part
    // against its views names.
    if (iu && !st.zarezy_pl.empty())
        for (const QString& f2 : {QStringLiteral("o"), QStringLiteral("u")}) {
            const QString f1 = f2 == QStringLiteral("o") ? QStringLiteral("u") : QStringLiteral("o");
            const auto zblizka = [&](const QString& f) {
                return std::any_of(st.pasnica_pohladu.begin(), st.pasnica_pohladu.end(),
                                   [&](const auto& v) { return v.second == f; });
            };
            if (zblizka(f2) || !zblizka(f1)) continue;
            const auto* zoznam1 = st.zarezy_pl.get(f1);
            if (!zoznam1) continue;
            std::vector<ZarezOkraja> nove;
            for (const ZarezOkraja& z1 : *zoznam1) {
                if (st.zarezy_skryte.count({f1, z1})) continue;
                const auto* zoznam2 = st.zarezy_pl.get(f2);
                const bool uz = zoznam2 && std::any_of(zoznam2->begin(), zoznam2->end(), [&](const ZarezOkraja& z) {
                    return z.x1 < z1.x2 + 0.6 && z1.x1 < z.x2 + 0.6;
                });
                if (uz || !hrana_v_pase(f2, z1.x1) || !hrana_v_pase(f2, z1.x2)) continue;
                nove.push_back(z1);
            }
            if (nove.empty()) continue;
            auto& zoznam2 = st.zarezy_pl[f2];
            for (const ZarezOkraja& z : nove) {
                zoznam2.push_back(z);
                r.info.append(QStringLiteral("zárez pásnice ") + f2 + QStringLiteral(" x ") + base::py::qfmt_g(z.x1) +
                              QStringLiteral("–") + base::py::qfmt_g(z.x2) + QStringLiteral(" ako zárez pásnice ") +
                              f1 + QStringLiteral(": čelný pohľad ho kreslí aj v páse pásnice ") + f2 +
                              QStringLiteral(", pohľad na pásnicu ") + f1 +
                              QStringLiteral(" v ňom inú hranu pásnice ") + f2 + QStringLiteral(" nekreslí"));
            }
        }
    if (!st.zarezy_pl.empty() && !st.zarezy_skryte.empty() && iu) {
        const auto skryty = [&](const QString& f, const ZarezOkraja& n) {
            return st.zarezy_skryte.count({f, n}) > 0;
        };
        for (const QString& f2 : {QStringLiteral("o"), QStringLiteral("u")}) {
            const QString f1 = f2 == QStringLiteral("o") ? QStringLiteral("u") : QStringLiteral("o");
            const auto* zoznam2 = st.zarezy_pl.get(f2);
            if (!zoznam2) continue;
            const std::vector<ZarezOkraja> kopia = *zoznam2;
            for (const ZarezOkraja& z2 : kopia) {
                if (!skryty(f2, z2)) continue;
                const auto* zoznam1 = st.zarezy_pl.get(f1);
                const ZarezOkraja* z1 = nullptr;
                if (zoznam1)
                    for (const ZarezOkraja& z : *zoznam1)
                        if (!skryty(f1, z) && std::fabs(z.x1 - z2.x1) <= 0.6 && std::fabs(z.x2 - z2.x2) <= 0.6 &&
                            z.druh == z2.druh) {
                            z1 = &z;
                            break;
                        }
                if (!z1) continue;
                const bool pol = std::fabs(z1->hlbka - z2.hlbka) <= 0.6;
                if (!(stena_v_pase(f1, z1->x1) || stena_v_pase(f1, z1->x2) || pol)) continue;
                if (stena_v_pase(f2, z2.x1) || stena_v_pase(f2, z2.x2)) continue;
                auto* zoznam = st.zarezy_pl.get(f2);
                const auto it = std::find(zoznam->begin(), zoznam->end(), z2);
                if (it != zoznam->end()) zoznam->erase(it);
                r.info.append(QStringLiteral("zárez pásnice ") + f2 + QStringLiteral(" x ") + base::py::qfmt_g(z2.x1) +
                              QStringLiteral("–") + base::py::qfmt_g(z2.x2) +
                              QStringLiteral(" len z čiarkovaných hrán pôdorysu — čelný pohľad ho v páse pásnice nemá "
                                             "(pás ide nepretrhnutý), vynechaný"));
                if (zoznam->empty()) st.zarezy_pl.erase(f2);
            }
        }
    }
    if (st.zarezy_pl.empty()) return;
    std::vector<double> hr_zar;
    for (const auto& [f, zoznam] : st.zarezy_pl)
        for (const ZarezOkraja& n : zoznam) {
            hr_zar.push_back(n.x1);
            hr_zar.push_back(n.x2);
        }
    for (drawing::rezy::Zaznam& z : st.zaznamy) {
        std::vector<double> ostava;
        for (double h : z.hrany) {
            const bool pri_konci =
                std::any_of(hr_zar.begin(), hr_zar.end(), [&](double x) { return std::fabs(h - x) <= 0.6; });
            if (pri_konci && len_v_pasnici(st, z, h)) continue;
            ostava.push_back(h);
        }
        z.hrany = std::move(ostava);
    }
}

// ---------------------------------------------------------------------------

void koty_napriec(Stav& st) {
    Vysledok& r = *st.r;
    if (st.desatinne) return;
    for (const PouzitelnyPohlad& e : st.pp) {
        if (!e.tv || !e.p) continue;
        const double s = e.p->s;
        // A view broken across its height draws no true distance there.
        if (!(s > 0) || !std::isfinite(s) || !tekla::zlomy::_zlomy_y(*e.tv).empty()) continue;
        for (const Kota& k : e.tv->koty) {
            if (k.vodorovna || !k.zdroj.isEmpty() || !(k.hodnota > 0) || !std::isfinite(k.hodnota)) continue;
            const double kresba = std::fabs(k.b.y - k.a.y) * s;
            if (!std::isfinite(kresba)) continue;
            // An export writes the drawn size rounded: a text farther off
            // than its rounding and the drawing's precision contradicts it.
            const std::optional<double> mimo = drawing::diery::kota_mimo_kresby(k.hodnota, kresba, s);
            if (!mimo) continue;
            const QString t = u"pohľad "_s + e.tv->vid + u": kóta "_s + base::py::qfmt_g(k.hodnota) +
                              u" naprieč dielu ≠ "_s + base::py::qfmt_g(base::py::round(kresba, 2)) +
                              u" v kresbe (o "_s + base::py::qfmt_g(base::py::round(*mimo, 2)) +
                              u" mm) — výkres si protirečí, ručne"_s;
            if (!r.kontrola.contains(t)) r.kontrola.append(t);
        }
    }
}

void skrutky_vacsie_ako_diery(Stav& st) {
    Vysledok& r = *st.r;
    // A metric size with no thread, countersink or counterbore word, with a
    // count or without ("2xM16", "2x M20", "2 M20", "M24 8.8": the bolt
    // mark's reading, base::figury): the bolts of the holes its leader ends
    // at or, without a leader, of the hole nearest to it. A bolt passes a
    // hole at least its size and is drilled for with its clearance (EN
    // 1090-2); a smaller hole is a tap drill, its thread unstated, a larger
    // one another bolt's. A count stated is the bolts of the group it marks.
    const auto skrutka = [](const QString& t) -> std::optional<base::figury::ZnackaSkrutiek> {
        if (tekla::zahlbenia::_ZAHLBENIE_TEXT().match(t).hasMatch() ||
            tekla::zahlbenia::_ZAVIT_TEXT().match(t).hasMatch() || tekla::zahlbenia::slovo_valcoveho_zahlbenia(t) ||
            tekla::zahlbenia::_norma_zapustna(t))
            return std::nullopt;
        std::optional<base::figury::ZnackaSkrutiek> z = base::figury::znacka_skrutiek(t);
        if (!z || !z->velkost.ok()) return std::nullopt;
        return z;
    };
    for (const PouzitelnyPohlad& e : st.pp) {
        if (!e.tv || !e.p || !(e.p->s > 0)) continue;
        const std::vector<Bolt>& bolty = e.tv->bolty;
        // The places of the circles of `b`s groups (every group where it is
        // null) drawn at a bolt's hole: one place however many circles a
        // group draws there (a washer, a bolt's head round its hole).
        const auto miest = [&](const Bolt* b, const auto& sedi) {
            base::Zhluky<2> miesta(0.05);
            for (const Bolt& g : bolty)
                if (!b || &g == b)
                    for (const Kruh& c : g.kruhy)
                        if (std::isfinite(c.cx) && std::isfinite(c.cy) && sedi(&c)) miesta.pridaj({c.cx, c.cy});
            return static_cast<long long>(miesta.size());
        };
        // The circles drawn at one place (a hole, a washer or a bolt's head
        // round it) of the groups `skupiny`: the bolt's where one of them is
        // its hole, else named with the hole, the smallest; then the count
        // the mark states against the group's holes.
        const auto pri_diere = [&](const QString& t, const base::figury::ZnackaSkrutiek& z,
                                   const std::vector<const Kruh*>& kruhy, const std::vector<const Bolt*>& skupiny) {
            if (kruhy.empty()) return;
            const double M = z.velkost.cislo;
            // The clearance hole of EN 1090-2 or of the older rule, the size
            // + 2 mm, whichever is larger (an M12's Ø14).
            const double vrtana = std::max(profiles::hole_table::hole_diameter(base::Json(M)), M + 2);
            const auto sedi = [&](const Kruh* c) {
                const double d = priemer_kresby(st, e, c->r);
                return d >= M - 0.05 && d <= vrtana + 0.05;
            };
            const QString pred = u"pohľad "_s + e.tv->vid + u": značka „"_s + t + u"“"_s;
            const auto pridaj = [&](const QString& text) {
                if (!r.kontrola.contains(text)) r.kontrola.append(text);
            };
            const auto hole = std::find_if(kruhy.begin(), kruhy.end(), sedi);
            if (hole == kruhy.end()) {
                const Kruh& c = **std::min_element(kruhy.begin(), kruhy.end(),
                                                   [](const Kruh* a, const Kruh* b) { return a->r < b->r; });
                const double d = priemer_kresby(st, e, c.r);
                if (d < M - 0.05)
                    pridaj(pred + u" pri diere Ø"_s + base::py::qfmt_g(d) + u" — skrutka M"_s + base::py::qfmt_g(M) +
                           u" dierou neprejde a závit značka neuvádza, ručne"_s);
                else if (d > vrtana + 0.05)
                    pridaj(pred + u" pri diere Ø"_s + base::py::qfmt_g(d) + u" — diera pre skrutku M"_s +
                           base::py::qfmt_g(M) + u" je Ø"_s + base::py::qfmt_g(vrtana) +
                           u", značka uvádza inú skrutku, než pre akú je diera; ručne"_s);
                return;
            }
            if (!z.pocet) return;
            if (!z.pocet->ok()) {
                pridaj(pred + u": "_s + z.pocet->vyhrada() +
                       u" — koľko skrutiek značka uvádza, sa nedá prečítať; ručne"_s);
                return;
            }
            const long long n = z.pocet->pocet;
            const double d = priemer_kresby(st, e, (*hole)->r);
            // The group it marks holds as many holes; bolts drawn each in a
            // group of its own are held against the view's holes of the
            // size: none fewer than the mark states.
            long long v_skupine = -1;
            for (const Bolt* b : skupiny) {
                const long long m = miest(b, sedi);
                if (m == n) return;
                if (v_skupine < 0) v_skupine = m;
            }
            if (v_skupine < 0) return;
            const long long v_pohlade = miest(nullptr, sedi);
            if (v_skupine < n && n <= v_pohlade) return;
            pridaj(pred + u" uvádza "_s + QString::number(n) + u" × M"_s + base::py::qfmt_g(M) +
                   u", skupina, na ktorú ukazuje, má v kresbe "_s + QString::number(v_skupine) + u" × Ø"_s +
                   base::py::qfmt_g(d) + u" (pohľad "_s + QString::number(v_pohlade) + u" × Ø"_s + base::py::qfmt_g(d) +
                   u") — ručne"_s);
        };
        // The groups of the circles, each once, in the view's order.
        const auto skupiny_kruhov = [&](const std::vector<const Kruh*>& kruhy) {
            std::vector<const Bolt*> out;
            for (const Bolt& b : bolty)
                if (std::any_of(kruhy.begin(), kruhy.end(), [&](const Kruh* c) {
                        return !b.kruhy.empty() && c >= b.kruhy.data() && c < b.kruhy.data() + b.kruhy.size();
                    }))
                    out.push_back(&b);
            return out;
        };
        for (const TextOdkaz& o : e.tv->texty_odkaz) {
            if (!o.x || !o.y) continue;
            const QString t = base::py::strip(o.text);
            const std::optional<base::figury::ZnackaSkrutiek> z = skrutka(t);
            if (!z) continue;
            const double x0 = *o.x, y0 = *o.y;
            std::vector<const Kruh*> kruhy;
            for (const Bolt& b : bolty)
                for (const Kruh& c : b.kruhy)
                    if (std::hypot(x0 - c.cx, y0 - c.cy) <= c.r + 0.05) kruhy.push_back(&c);
            pri_diere(t, *z, kruhy, skupiny_kruhov(kruhy));
        }
        for (const ZnackaDieryGeo& g : e.tv->znacky_dier_bez_odkazu) {
            const QString t = base::py::strip(g.text);
            const std::optional<base::figury::ZnackaSkrutiek> z = skrutka(t);
            if (!z) continue;
            const Kruh* najblizsi = nullptr;
            double najblizsie = INFINITY;
            for (const Bolt& b : bolty)
                for (const Kruh& c : b.kruhy)
                    if (const double d = std::hypot(g.x - c.cx, g.y - c.cy) - c.r; std::isfinite(d) && d < najblizsie)
                        najblizsie = d, najblizsi = &c;
            if (!najblizsi) continue;
            std::vector<const Kruh*> kruhy;
            for (const Bolt& b : bolty)
                for (const Kruh& c : b.kruhy)
                    if (std::hypot(najblizsi->cx - c.cx, najblizsi->cy - c.cy) <= 0.05) kruhy.push_back(&c);
            pri_diere(t, *z, kruhy, skupiny_kruhov(kruhy));
        }
    }
}

void kontroly_dier(Stav& st) {
    diery_pod_blizkou(st);
    prvky_bez_koty(st);
    diery_mimo_bocneho(st);
    chybajuce_diery_pasnic(st);
    krize_mimo_materialu(st);
    zluc_diery(st);
    drazky_a_zahlbenia(st);
    elipsy_mimo_rezov(st);
    zarezy_na_konci_pasnic(st);
    skryte_zarezy_pasnic(st);
    rozmery_proti_kresbe(st);
    ovaly_proti_znackam(st);
    pocty_zo_znaciek(st);
    koty_napriec(st);
    skrutky_vacsie_ako_diery(st);
}

}  // namespace tekla::diel
