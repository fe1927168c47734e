// The end-cut evaluation: the saw planes of both part ends composed from the
// per-view end records, the tube ends, the check of every drawn edge, and
// the outlines, header angles and length written into the part record.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

#include <QStringList>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/rezy_detail.hpp"
#include "drawing/rezy/pila.hpp"

namespace drawing::rezy {

namespace {

using drawing::diery::Vysledok;

bool vyhodnot_celny(const QString& plocha) { return plocha == "v" || plocha == "f"; }
bool vyhodnot_je(const Koniec& k, const char* typ) { return k.typ && *k.typ == QLatin1String(typ); }
Koniec nezname() { return Koniec{}; }
double dx_konca(const Koniec& k) { return k.dx.value_or(k.x_hore - k.x_dole); }
// The offset towards the back plane (a front view's: away from its heel
// edge), and x at depth 0 (at the heel).
double znamienkovy(const Zaznam& z, const Koniec& k) { return z.ref == "hore" ? -dx_konca(k) : dx_konca(k); }
double x_hlbka0(const Zaznam& z, const Koniec& k) { return z.ref == "hore" ? k.x_hore : k.x_dole; }
const char* koniec_slovo(int i) { return i == 0 ? "začiatku" : "konci"; }
// A tip end can stand as a prism only when its points climb strictly: the
// prism interpolates between them by height.
bool rastuce_vysky(const Koniec& k) {
    if (!k.body || k.body->empty()) return false;
    for (size_t i = 0; i + 1 < k.body->size(); ++i)
        if (!((*k.body)[i + 1].y > (*k.body)[i].y)) return false;
    return true;
}

Nadvaznosti& dalej(const KontextRezov& k, const char* co) {
    if (!k.nadvaznosti) throw ChybaRezov(QStringLiteral("vyhodnotenie rezov: chýba zapisovač %1").arg(QLatin1String(co)));
    return *k.nadvaznosti;
}

// The working state of one evaluation.
struct VyhodnotStav {
    QString code;
    double h = 0, b = 0, tw = 0, tf = 0;
    std::array<Rez, 2> rez{};
    bool sedlo = false, rura = false;
    std::array<bool, 2> urcene{false, false};
    std::array<std::vector<double>, 2> stredy{};
    SedlaKoncov sedla{};
    std::array<std::vector<Prizma>, 2> prizmy_k{}, spice{};
    Lomene lomene{};
    Obrysy kontury{}, kontury_sur{};
    std::array<std::optional<Rozsah>, 2> rozsah_ky{}, pokos{};
    // An angle's ends cut obliquely across leg v: the reach of the cut's
    // plane along the part over the leg's height.
    std::array<std::optional<Rozsah>, 2> rozsah_kz{};
    // The slopes of the ends as drawn, before a written angle took them.
    std::array<std::optional<double>, 2> kz_kresba{}, ky_kresba{};
    // tubes
    double ri_ = 0.0;
    std::array<std::optional<Prizma>, 2> prizmy{};
    bool klin_zahodeny = false;
    // edge checks
    std::vector<double> povolene{};
    Skrat skrat{};
    std::vector<Rozsah> v_obluku{};
};

void predbezne(VyhodnotStav& s, const Vysledok& r, std::vector<Zaznam>& zaznamy) {
    if (s.rura)
        for (const Zaznam& z : zaznamy)
            for (int i = 0; i < 2; ++i)
                if (z.sedla[static_cast<size_t>(i)]) s.sedla[static_cast<size_t>(i)].push_back({z.plocha, *z.sedla[static_cast<size_t>(i)]});

    for (Zaznam& z : zaznamy) {
        const std::optional<QString> f = lomene_plocha(s.code, z.plocha);
        if (!f || !(s.code == "B" || s.code == "L") || !z.obrys || z.obrys->empty()) continue;
        const bool orezat = s.code == "L" && r.zdroj != "Tekla" && r.zdroj != QString::fromUtf8("plochý výkres");
        s.kontury.insert_or_assign(*f, orezat ? _bez_priemetu_ramena(*z.obrys, s.tf) : *z.obrys);
        s.kontury_sur.insert_or_assign(*f, *z.obrys);
        z._kontura = true;
    }

    if (s.code == "I" || s.code == "U" || s.code == "T")
        for (const Zaznam& z : zaznamy) {
            if (z.plocha != "p" || z.konce.empty() || !(z.H > 0)) continue;
            for (size_t i = 0; i < 2 && i < z.konce.size(); ++i) {
                const Koniec k = pasnica_pri_stojine(z.konce[i], s.code, s.b, s.tw);
                if (!vyhodnot_je(k, "sikmy")) continue;
                const Rez skuska{x_hlbka0(z, k), 0.0, znamienkovy(z, k) / z.H};
                const double x0 = skuska.x(0.0, 0.0), x1 = skuska.x(0.0, s.b);
                s.rozsah_ky[i] = Rozsah{std::min(x0, x1), std::max(x0, x1)};
            }
        }

    if (s.code == "L")
        for (const Zaznam& z : zaznamy) {
            if (!vyhodnot_celny(z.plocha) || z.konce.empty() || !(z.H > 0)) continue;
            for (size_t i = 0; i < 2 && i < z.konce.size(); ++i) {
                const Koniec& k = z.konce[i];
                if (!vyhodnot_je(k, "sikmy")) continue;
                const Rez skuska{x_hlbka0(z, k), znamienkovy(z, k) / z.H, 0.0};
                const double x0 = skuska.x(0.0, 0.0), x1 = skuska.x(s.h, 0.0);
                s.rozsah_kz[i] = Rozsah{std::min(x0, x1), std::max(x0, x1)};
            }
        }

    // A mitre needs the section's width; without one it is left to the views.
    if (s.code == "M" && s.b > 0)
        for (const Zaznam& z : zaznamy)
            for (size_t i = 0; i < 2; ++i) {
                if (!z.pokos_hlbka[i] || s.pokos[i]) continue;
                const Pokos& p = *z.pokos_hlbka[i];
                const double sg = i == 0 ? 1.0 : -1.0;
                Rez& rz = s.rez[i];
                if (p.zadna.value_or(false)) {
                    rz.a = p.xe;
                    rz.ky = sg * p.w / s.b;
                } else {
                    rz.a = p.xe + sg * p.w;
                    rz.ky = -sg * p.w / s.b;
                }
                s.pokos[i] = Rozsah{std::min(p.xe, p.xe + sg * p.w), std::max(p.xe, p.xe + sg * p.w)};
            }
}

// The context's angle texts, else those of the sheet field being converted.
const std::vector<double>& uhly_textu_kontextu(const KontextRezov& kx) { return kx.uhly_text.empty() ? UHLY_TEXT() : kx.uhly_text; }

// The ends as drawn, where a written angle took a drawn slope (a face drawn
// with that slope is the same simple cut); none where no text took one.
std::optional<std::array<Rez, 2>> rezy_kresby(const VyhodnotStav& s, const KontextRezov& kx) {
    std::array<Rez, 2> kresba{s.rez[0], s.rez[1]};
    bool z_textu = false;
    for (size_t i = 0; i < 2; ++i) {
        Rez& rz = kresba[i];
        if (s.kz_kresba[i] && *s.kz_kresba[i] != rz.kz && sklon_z_textu(*s.kz_kresba[i], uhly_textu_kontextu(kx)) == rz.kz)
            rz.kz = *s.kz_kresba[i], z_textu = true;
        if (s.ky_kresba[i] && *s.ky_kresba[i] != rz.ky && sklon_z_textu(*s.ky_kresba[i], uhly_textu_kontextu(kx)) == rz.ky)
            rz.ky = *s.ky_kresba[i], z_textu = true;
    }
    if (!z_textu) return std::nullopt;
    return kresba;
}

void skladaj(VyhodnotStav& s, Vysledok& r, const std::vector<Zaznam>& zaznamy, const KontextRezov& kx) {
    const std::vector<double>& uhly_text = uhly_textu_kontextu(kx);
    const auto sklon = [&](double k) { return sklon_z_textu(k, uhly_text); };
    const auto sklon_kz = [&](size_t i, double k) {
        s.kz_kresba[i] = k;
        return sklon(k);
    };
    const auto sklon_ky = [&](size_t i, double k) {
        s.ky_kresba[i] = k;
        return sklon(k);
    };
    for (const Zaznam& z : zaznamy) {
        // A view without height cannot give a slope: both of its ends are unknown.
        std::array<Koniec, 2> konce{nezname(), nezname()};
        if (z.H > 0)
            for (size_t i = 0; i < 2 && i < z.konce.size(); ++i) konce[i] = z.konce[i];
        for (size_t i = 0; i < 2; ++i)
            if (s.pokos[i]) konce[i] = Koniec{QStringLiteral("pokos"), 0.0, 0.0, std::nullopt, std::nullopt};
        const std::optional<QString> plocha_ak = lomene_plocha(s.code, z.plocha);
        if ((s.code == "I" || s.code == "U" || s.code == "M" || s.code == "T") && z.plocha == "p") {
            for (Koniec& k : konce) k = pasnica_pri_stojine(k, s.code, s.b, s.tw);
        } else if (s.code == "M" && z.plocha == "f") {
            for (Koniec& k : konce) k = pasnica_pri_stojine(k, s.code, s.h, s.tw);
        }
        if (s.rura)
            for (size_t i = 0; i < 2; ++i) {
                if (std::optional<Prizma> pr = Prizma::z_konca(z, konce[i])) {
                    s.prizmy_k[i].push_back(std::move(*pr));
                } else if (vyhodnot_je(konce[i], "spic") && rastuce_vysky(konce[i])) {
                    Prizma sp;
                    sp.celny = vyhodnot_celny(z.plocha);
                    sp.ref = z.ref;
                    sp.H = z.H;
                    sp.vid = z.vid;
                    if (konce[i].body)
                        for (const Bod& p : *konce[i].body) sp.body.emplace_back(p.x, p.y);
                    s.spice[i].push_back(std::move(sp));
                }
            }
        if (!plocha_ak)
            for (Koniec& k : konce)
                if (vyhodnot_je(k, "lomeny") || vyhodnot_je(k, "spic")) k = nezname();

        if (z._kontura) {
            for (size_t i = 0; i < 2; ++i) {
                Koniec& k = konce[i];
                if (!vyhodnot_je(k, "rovny") && !vyhodnot_je(k, "sikmy")) k = nezname();
                if (!vyhodnot_je(k, "sikmy")) continue;
                Rez& rz = s.rez[i];
                if (vyhodnot_celny(z.plocha)) {
                    rz.kz = sklon_kz(i, znamienkovy(z, k) / z.H);
                    rz.a = x_hlbka0(z, k);
                } else if (s.code == "L" && z.plocha == "u") {
                    rz.ky = sklon_ky(i, znamienkovy(z, k) / z.H);
                    rz.a = x_hlbka0(z, k);
                }
            }
            continue;
        }

        const bool nezname_konce = !konce[0].typ || !konce[1].typ;
        if (nezname_konce && !s.rura && !z.sedlo) {
            r.kontrola << QString::fromUtf8("pohľad %1: koniec dielu nie je rovný ani jednoduchý šikmý rez (výrez?) — ručne")
                              .arg(z.vid);
            continue;
        }

        int pouzite = 0;
        for (const Koniec& k : konce)
            if (vyhodnot_je(k, "lomeny") && k.body)
                for (const Bod& p : *k.body)
                    if (std::abs(polomer(p)) > 1e-09) ++pouzite;
        if ((s.code == "I" || s.code == "U" || s.code == "M" || s.code == "T") && z.obluky > pouzite) {
            std::vector<Rozsah> useky;
            for (const Zaznam& zz : zaznamy)
                for (const Koniec& k : zz.konce)
                    if (vyhodnot_je(k, "sikmy"))
                        useky.emplace_back(std::min(k.x_dole, k.x_hore) - 0.6, std::max(k.x_dole, k.x_hore) + 0.6);
            for (const auto& [od, po] : z.obluky_x)
                if (std::any_of(useky.begin(), useky.end(),
                                [od = od, po = po](const Rozsah& u) { return u.first <= od && po <= u.second; }))
                    ++pouzite;
        }
        if (z.obluky > pouzite && !s.rura && !z.sedlo) {
            r.kontrola << QString::fromUtf8("pohľad %1: oblúk v obryse mimo koncov dielu — ručne").arg(z.vid);
            continue;
        }

        for (size_t i = 0; i < 2; ++i) {
            const Koniec& k = konce[i];
            Rez& rz = s.rez[i];
            if (!k.typ) continue;
            s.urcene[i] = true;
            if (vyhodnot_je(k, "pokos")) continue;
            if (vyhodnot_je(k, "lomeny") && vyhodnot_celny(z.plocha) && s.rozsah_ky[i] && k.body && !k.body->empty() &&
                std::all_of(k.body->begin(), k.body->end(), [&](const Bod& p) {
                    return s.rozsah_ky[i]->first - 1.0 <= p.x && p.x <= s.rozsah_ky[i]->second + 1.0;
                }))
                continue;
            // Leg u's end beside an oblique cut across leg v: the plane's
            // trace through leg u's thickness and leg v seen edge-on over
            // the heel band, reaching as far as the plane does (with the
            // heel shorter, past leg u's end). The front view gives the cut.
            if (vyhodnot_je(k, "lomeny") && s.code == "L" && z.plocha == "u" && s.rozsah_kz[i] && k.body &&
                !k.body->empty() && std::all_of(k.body->begin(), k.body->end(), [&](const Bod& p) {
                    return s.rozsah_kz[i]->first - 1.0 <= p.x && p.x <= s.rozsah_kz[i]->second + 1.0;
                }))
                continue;
            if (vyhodnot_je(k, "lomeny")) {
                auto& par = s.lomene[*plocha_ak];
                par[i] = k.body;
                continue;
            }
            if (s.rura && !s.sedla[i].empty()) continue;
            if (s.rura) {
                s.stredy[i].push_back((k.x_dole + k.x_hore) / 2);
                if (vyhodnot_je(k, "sikmy")) {
                    if (vyhodnot_celny(z.plocha))
                        rz.kz = sklon_kz(i, dx_konca(k) / z.H);
                    else
                        rz.ky = sklon_ky(i, znamienkovy(z, k) / z.H);
                }
                continue;
            }
            if (vyhodnot_je(k, "sikmy")) {
                if (vyhodnot_celny(z.plocha)) {
                    rz.kz = sklon_kz(i, znamienkovy(z, k) / z.H);
                    rz.a = x_hlbka0(z, k);
                } else {
                    rz.ky = sklon_ky(i, znamienkovy(z, k) / z.H);
                    rz.a = x_hlbka0(z, k);
                }
            }
        }
    }
}

void rura(VyhodnotStav& s, Vysledok& r, const std::vector<Zaznam>& zaznamy) {
    if (!s.rura) return;
    const double R = s.h / 2;
    s.ri_ = (0 < s.tw && s.tw < s.h / 2) ? s.h / 2 - s.tw : s.h / 2;
    std::array<bool, 2> klin{};
    for (size_t i = 0; i < 2; ++i)
        klin[i] = !s.sedla[i].empty() && std::all_of(s.sedla[i].begin(), s.sedla[i].end(), [](const SedloPohladu& p) {
            return p.sedlo.tvar && *p.sedlo.tvar == "klin";
        });
    for (size_t i = 0; i < 2; ++i) {
        const Rez& rz = s.rez[i];
        if (!s.spice[i].empty() && (s.sedla[i].empty() || klin[i])) {
            if (!s.sedla[i].empty()) {
                s.sedla[i].clear();
                s.klin_zahodeny = true;
            }
            s.prizmy[i] = s.spice[i].front();
            s.urcene[i] = true;
            const double x_os = s.prizmy[i]->x(s.h / 2, s.h / 2);
            bool nesedi = !rz.rovny();
            for (double st : s.stredy[i]) nesedi = nesedi || std::abs(st - x_os) > 1.0;
            for (size_t j = 1; j < s.spice[i].size(); ++j)
                nesedi = nesedi || std::abs(s.spice[i][j].x(s.h / 2, s.h / 2) - x_os) > 1.0;
            if (nesedi)
                r.kontrola << QString::fromUtf8("rúra: špic na %1 nesedí s iným pohľadom — ručne")
                                  .arg(QString::fromUtf8(koniec_slovo(static_cast<int>(i))));
            continue;
        }
        if (!s.urcene[i] && (s.sedla[i].empty() || klin[i])) {
            for (const Prizma& pr : s.prizmy_k[i])
                if (_prizma_potvrdena(pr, zaznamy, R, s.ri_)) {
                    s.prizmy[i] = pr;
                    break;
                }
            s.urcene[i] = s.prizmy[i].has_value();
            if (s.prizmy[i] && !s.sedla[i].empty()) {
                s.sedla[i].clear();
                s.klin_zahodeny = true;
            }
        }
    }
    if ((!s.urcene[0] && s.sedla[0].empty()) || (!s.urcene[1] && s.sedla[1].empty()))
        r.kontrola << QString::fromUtf8("koniec rúry nie je v žiadnom pohľade rovný ani šikmý rez — ručne");
    for (size_t i = 0; i < 2; ++i) {
        if (s.stredy[i].empty() || !s.sedla[i].empty()) continue;
        const auto [lo, hi] = std::minmax_element(s.stredy[i].begin(), s.stredy[i].end());
        if (*hi - *lo > 1.0)
            r.kontrola << QString::fromUtf8("rúra: pohľady nesedia na %1 (x na osi %2 / %3) — ručne")
                              .arg(QString::fromUtf8(koniec_slovo(static_cast<int>(i))), base::py::qfmt_f(*lo, 1),
                                   base::py::qfmt_f(*hi, 1));
        double sucet = 0.0;
        for (double st : s.stredy[i]) sucet += st;
        const double xc = sucet / static_cast<double>(s.stredy[i].size());
        Rez& rz = s.rez[i];
        rz.a = xc - (rz.kz + rz.ky) * R;
    }
}

std::vector<double> hlbky(const VyhodnotStav& s) {
    const double b = s.b, tw = s.tw;
    if (s.code == "I" || s.code == "T") return {0, (b - tw) / 2, (b + tw) / 2, b};
    if (s.code == "U") return {0, tw, b};
    if (s.code == "L") return {0, s.tf, b};
    if (s.code == "M") return {0, tw, b - tw, b};
    if (s.code == "RO" || s.code == "RU") return {0, b / 2, b};
    return {0, b};
}

void povolene(VyhodnotStav& s, Vysledok& r, const std::vector<Zaznam>& zaznamy, const KontextRezov& kx) {
    std::vector<double> vysky{0, s.tf, s.h - s.tf, s.h};
    if (s.rura) vysky.push_back(s.h / 2);
    const std::vector<double> hl = hlbky(s);
    for (const Rez& rz : s.rez)
        for (double z : vysky)
            for (double y : hl) s.povolene.push_back(rz.x(z, y));
    for (const auto& [f, par] : s.lomene)
        for (const auto& body : par)
            if (body)
                for (const Bod& p : *body) s.povolene.push_back(p.x);
    for (const auto& [f, o] : s.kontury)
        for (const Bod& p : o) s.povolene.push_back(p.x);

    if (s.code == "I" || s.code == "U") {
        const KoniecVPase koniec_v_pase = [&s](int i, const QString& f) -> std::optional<double> {
            const Rez& rz = s.rez[static_cast<size_t>(i)];
            if (std::abs(rz.ky) > 1e-06) return std::nullopt;
            const double z0 = f == "u" ? 0.0 : s.h - s.tf, z1 = f == "u" ? s.tf : s.h;
            const double xa = rz.x(z0, 0.0), xb = rz.x(z1, 0.0);
            return i == 0 ? std::max(xa, xb) : std::min(xa, xb);
        };
        std::vector<const Zaznam*> pohlady_pp;
        for (const Zaznam& z : zaznamy)
            if (z.plocha == "p" && !z.zvisle.empty()) pohlady_pp.push_back(&z);
        const auto v_pohlade = [&](double x) {
            return pohlady_pp.empty() || _koniec_pasnice_v_pohlade_p(pohlady_pp, x, s.b, s.tw);
        };
        for (const Zaznam& z : zaznamy)
            for (const auto& [f, rozsah] : z.pasnice) {
                const auto it = s.lomene.find(QStringLiteral("v"));
                const std::array<std::optional<Obrys>, 2> lv = it != s.lomene.end() ? it->second
                                                                                     : std::array<std::optional<Obrys>, 2>{};
                const std::optional<double> x0_ = koniec_v_pase(0, f), x1_ = koniec_v_pase(1, f);
                const auto [xa, xb] = rozsah;
                if (x0_ && !lv[0] && xa > *x0_ + 1.0 && v_pohlade(xa)) s.skrat[f][0] = xa;
                if (x1_ && !lv[1] && xb < *x1_ - 1.0 && v_pohlade(xb)) s.skrat[f][1] = xb;
            }
        if (s.lomene.empty() && s.kontury.empty())
            dalej(kx, "koncov pásnic").konce_pasnic_z_hran(r, zaznamy, s.skrat, koniec_v_pase, s.povolene);
    }
    for (const auto& [f, par] : s.skrat)
        for (const auto& x : par)
            if (x) s.povolene.push_back(*x);

    for (const auto& [f, par] : s.lomene)
        for (const auto& body : par) {
            if (!body) continue;
            for (size_t i = 0; i + 1 < body->size(); ++i) {
                const Bod& a = (*body)[i];
                const Bod& c = (*body)[i + 1];
                if (std::abs(polomer(a)) > 1e-09 || (std::abs(a.x - c.x) > 1e-06 && std::abs(a.y - c.y) > 1e-06))
                    s.v_obluku.push_back(_rozsah_x({drawing::diery::bod(a.x, a.y, polomer(a)), drawing::diery::bod(c.x, c.y, 0.0)}));
            }
        }
}

void hrany(const VyhodnotStav& s, Vysledok& r, const std::vector<Zaznam>& zaznamy, const KontextRezov& kx) {
    const std::optional<std::array<Rez, 2>> kresba = rezy_kresby(s, kx);
    const auto v_rozsahu = [](const std::optional<Rozsah>& rz, double x) {
        return rz && rz->first - 0.5 <= x && x <= rz->second + 0.5;
    };
    const auto povolena = [&](double x) {
        return std::any_of(s.povolene.begin(), s.povolene.end(), [&](double p) { return std::abs(p - x) <= 1.5; });
    };
    const auto v_obluku = [&](double x) {
        return std::any_of(s.v_obluku.begin(), s.v_obluku.end(),
                           [&](const Rozsah& o) { return o.first - 1.5 <= x && x <= o.second + 1.5; });
    };
    const KoncovyRez zac{s.rez[0], s.prizmy[0]}, kon{s.rez[1], s.prizmy[1]};
    for (const Zaznam& z : zaznamy) {
        if (z._kontura) continue;
        std::map<double, std::vector<double>> y_hran;
        if (z.hrany_xy)
            for (const auto& [x, y] : *z.hrany_xy) y_hran[base::py::round(x, 6) + 0.0].push_back(y);
        for (double xr : z.hrany) {
            const auto it = y_hran.find(base::py::round(xr, 6) + 0.0);
            static const std::vector<double> ziadne;
            const std::vector<double>& ys = it != y_hran.end() ? it->second : ziadne;
            if (z.sedlo && std::min(xr, r.dlzka - xr) <= s.h + 1) continue;
            if (v_obluku(xr)) continue;
            if (v_rozsahu(s.rozsah_ky[0], xr) || v_rozsahu(s.rozsah_ky[1], xr)) continue;
            if (v_rozsahu(s.pokos[0], xr) || v_rozsahu(s.pokos[1], xr)) continue;
            if (s.rura) {
                if (std::any_of(ys.begin(), ys.end(), [&](double y) {
                        return na_reze_rury(zac, kon, s.h / 2, s.ri_, xr, y, vyhodnot_celny(z.plocha), z.ref, z.H);
                    }))
                    continue;
            } else if (_hrana_na_reze(xr, ys, z, {s.rez[0], s.rez[1]}, s.h, s.b) ||
                       (kresba && _hrana_na_reze(xr, ys, z, {(*kresba)[0], (*kresba)[1]}, s.h, s.b))) {
                continue;
            }
            if (povolena(xr)) continue;
            if (s.code == "B" && _hrana_len_na_okraji(z, xr)) {
                r.varovania
                    << QString::fromUtf8(
                           "pohľad %1: hrana na x≈%2 leží len na okraji plechu (skosenie / ohyb?) — NC1 ju nemá, overiť")
                           .arg(z.vid, base::py::qfmt_f(xr, 0));
                continue;
            }
            r.kontrola << QString::fromUtf8("pohľad %1: hrana na x≈%2 nesedí s tvarom rezu (výrez/zárez?) — ručne")
                              .arg(z.vid, base::py::qfmt_f(xr, 0));
            break;
        }
    }
    for (const Zaznam& z : zaznamy) {
        QStringList zle;
        int spolu = 0;
        for (double x : z.skryte)
            if (!povolena(x) && !v_obluku(x) && spolu++ < 5) zle << base::py::qfmt_f(x, 0);
        if (!zle.isEmpty())
            r.kontrola << QString::fromUtf8("pohľad %1: skrytá hrana druhej pásnice x≈%2 — neznámy tvar, ručne")
                              .arg(z.vid, zle.join(QStringLiteral(", ")));
    }
}

void vysledok(VyhodnotStav& s, Vysledok& r, const KontextRezov& kx) {
    Rez& zac = s.rez[0];
    Rez& kon = s.rez[1];
    if (s.rura) {
        const bool sedla_zostali = !s.sedla[0].empty() || !s.sedla[1].empty();
        const bool sedlo_text = s.sedlo && (sedla_zostali || !s.klin_zahodeny);
        dalej(kx, "rúr").rura_vysledok(r, zac, kon, s.sedla, sedlo_text, s.prizmy);
        return;
    }
    for (const Rez* rz : {&zac, &kon})
        if (std::abs(rz->kz) > 1e-06 && std::abs(rz->ky) > 1e-06)
            r.kontrola << QString::fromUtf8("zložený šikmý rez (v oboch pohľadoch naraz) — ručne");
    const Obrysy zaklad = obrysy(s.code, s.h, s.b, s.tw, zac, kon);
    // A face drawn with the slope a written angle took is the same simple
    // cut, and its outline follows the written angle.
    const std::optional<std::array<Rez, 2>> kresba = rezy_kresby(s, kx);
    const std::optional<Obrysy> zaklad_kresby =
        kresba ? std::optional<Obrysy>(obrysy(s.code, s.h, s.b, s.tw, (*kresba)[0], (*kresba)[1])) : std::nullopt;
    Obrysy rozne;
    for (const auto& [plocha, obrys] : s.kontury) {
        const QString& f = plocha;  // named again for the lambda below
        const Obrys& o = obrys;
        const auto zhodny = [&](const Obrysy& z) {
            const auto it = z.find(f);
            return _zhodny(o, it != z.end() ? std::optional<Obrys>(it->second) : std::nullopt, 1.0);
        };
        if (!zhodny(zaklad) && !(zaklad_kresby && zhodny(*zaklad_kresby))) rozne.insert_or_assign(f, o);
    }
    s.kontury = std::move(rozne);
    if (!s.lomene.empty() || !s.kontury.empty() || !s.skrat.empty()) {
        dalej(kx, "lomených koncov").lomene_ak(r, s.lomene, zac, kon, s.kontury, s.skrat, s.kontury_sur);
        return;
    }
    if (zac.rovny() && kon.rovny()) return;

    Obrysy obr = obrysy(s.code, s.h, s.b, s.tw, zac, kon, r.tf);
    double L_rez = dlzka(obr);
    const double d = std::abs(L_rez - r.dlzka);
    if (1e-06 < d && d <= 0.1) {
        kon.a += r.dlzka - L_rez;
        obr = obrysy(s.code, s.h, s.b, s.tw, zac, kon, r.tf);
        L_rez = dlzka(obr);
    } else if (0.1 < d && d <= 0.500001 && r.zdroj == "Tekla") {
        r.info << QString::fromUtf8("dĺžka z obrysu šikmých rezov %1 (kóta %2 zaokrúhlená)").arg(base::py::qfmt_g(L_rez), base::py::qfmt_g(r.dlzka));
        r.dlzka = base::py::round(L_rez, 2);
    }
    if (std::abs(L_rez - r.dlzka) > 1.0)
        r.kontrola << QString::fromUtf8("šikmé rezy: dĺžka z obrysu %1 ≠ %2")
                          .arg(base::py::qfmt_f(L_rez, 1), base::py::qfmt_g(r.dlzka));
    // Walls cut through their thickness (a hollow section's, the flanges of
    // an open section mitred through its height): the bevel of each end
    // edge, as the section's NC1 carries it.
    if (r.tf > 0) ukosy_sten(obr, s.code, s.h, s.b, s.tw, r.tf, zac, kon);
    r.ak = obr;
    r.uhly = uhly(zac, kon);
    const bool zlozeny = std::any_of(s.rez.begin(), s.rez.end(), [](const Rez& rz) {
        return std::abs(rz.kz) > 1e-06 && std::abs(rz.ky) > 1e-06;
    });
    QStringList u;
    for (double v : r.uhly) u << base::py::qfmt_g(v) + QString::fromUtf8("°");
    r.info << QString::fromUtf8("šikmý rez: uhly ") + u.join(QStringLiteral(" / ")) +
                  (zlozeny ? QString::fromUtf8(" (zložený rez)") : QString());
    // An end whose written angle took its drawn slope: both angles named.
    const auto uhol = [](double k) { return std::atan(std::abs(k)) * (180.0 / std::numbers::pi); };
    for (size_t i = 0; i < 2; ++i)
        for (const auto& [kresba, rez] : {std::pair{s.kz_kresba[i], s.rez[i].kz}, std::pair{s.ky_kresba[i], s.rez[i].ky}}) {
            if (!kresba || *kresba == rez || sklon_z_textu(*kresba, uhly_textu_kontextu(kx)) != rez) continue;
            if (std::abs(uhol(*kresba) - uhol(rez)) < 0.05) continue;
            r.info << QString::fromUtf8("šikmý rez %1: uhol %2° podľa textu výkresu (nakreslený %3°)")
                          .arg(QString::fromUtf8(i == 0 ? "na začiatku" : "na konci"),
                               base::py::qfmt_g(base::py::round(uhol(rez), 2)), base::py::qfmt_g(base::py::round(uhol(*kresba), 1)));
        }
}

}  // namespace

void vyhodnot_rezy(Vysledok& r, std::vector<Zaznam>& zaznamy, const KontextRezov& kontext) {
    VyhodnotStav s;
    s.code = r.kod;
    s.h = r.h, s.b = r.b, s.tw = r.tw, s.tf = r.tf;
    s.sedlo = std::any_of(zaznamy.begin(), zaznamy.end(), [](const Zaznam& z) { return z.sedlo; });
    s.rura = s.code == "RO" || s.code == "RU";
    predbezne(s, r, zaznamy);
    skladaj(s, r, zaznamy, kontext);
    rura(s, r, zaznamy);
    if (s.rez[1].rovny()) s.rez[1].a = r.dlzka;
    povolene(s, r, zaznamy, kontext);
    hrany(s, r, zaznamy, kontext);
    vysledok(s, r, kontext);
}

}  // namespace drawing::rezy
