#include <cmath>
#include <numbers>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/natocenie.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/plochy/ucet.hpp"
#include "order/vypalky_dxf/diel/diel.hpp"
#include "order/vypalky_dxf/diel/diel_detail.hpp"
#include "order/vypalky_dxf/kontext.hpp"
#include "order/vypalky_dxf/profil_plocha.hpp"
#include "order/vypalky_dxf/profil_plocha_detail.hpp"
#include "order/vypalky_dxf/rura.hpp"
#include "order/vypalky_dxf/rura_detail.hpp"
#include "profiles/prierez/plech.hpp"
#include "order/vypalky_dxf/popis_detail.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"
#include "order/zakazka_kontext/zakazka_kontext.hpp"

namespace order::vypalky_dxf::diel {

namespace py = base::py;
using drawing::diery::Vysledok;

namespace {
bool ma_profil(const PopisDielu& p) { return p.profil && !p.profil->isEmpty(); }
bool ma_hrubku(const PopisDielu& p) { return p.hrubka && *p.hrubka != 0.0; }

void bez_info_diery(Vysledok& r) { r.info.removeAll(INFO_DIERY); }

// The header values of a section: code, height, width, web, flange, radius.
void hlavicka_prierezu(Vysledok& r, const drawing::diery::Rez& rez) {
    r.kod = rez.kod;
    r.h = rez.h;
    r.b = rez.b;
    r.tw = rez.tw;
    r.tf = rez.tf;
    r.r = rez.r;
}

// The first line of a kind among the part's texts: the text a figure of its
// description was read from.
QString riadok_popisu(const PracaDielu& d, const QStringList& druhy) {
    for (const TextVypalku& t : d.v.texty)
        if (druhy.contains(t.druh)) return t.riadok;
    return QString();
}

// A grade the file's name states against the one its texts state
// ("PL12-4ks-S355J2" with "Material: S235JR"): neither is taken for the
// other. A delivery condition one of them leaves out ("S355J2" and
// "S355J2+N") is the same grade. A grade the name alone states is the part's.
void akost_proti_menu(PracaDielu& d) {
    if (!d.p.akost || d.p.akost->isEmpty()) {
        if (const QString z_mena = drawing::slovnik::akost_z_textu(d.stem); !z_mena.isEmpty()) {
            d.p.akost = z_mena;
            d.kont.info << QStringLiteral("akosť „") + z_mena + QStringLiteral("“ z mena súboru „") + d.stem +
                               QStringLiteral("“ — výpalok ju neuvádza");
        }
    } else {
        const QString z_mena = drawing::slovnik::akost_z_textu(d.stem);
        if (!z_mena.isEmpty()) {
            if (!drawing::slovnik::rovnaka_akost(z_mena, *d.p.akost))
                d.kont.kontrola << QStringLiteral("výpalok uvádza akosť „") + *d.p.akost + QStringLiteral("“ („") +
                                       riadok_popisu(d, {QStringLiteral("akost"), QStringLiteral("npa")}) +
                                       QStringLiteral("“), ") + QStringLiteral("meno súboru „") + d.stem +
                                       QStringLiteral("“ však „") + z_mena + QStringLiteral("“ — akosť ručne");
        }
    }
}

// The file's name is a second statement of the part beside its texts: its
// count, thickness and sizes held against them. A count the texts do not
// state is the name's; any that differs, or the name's count that is no
// count, leaves the part manual, both statements named.
void meno_proti_popisu(PracaDielu& d) {
    namespace zk = order::zakazka_kontext;
    const std::optional<zk::ZNazvu> n = zk::z_nazvu_suboru(d.stem, d.L, d.W);
    if (!n) return;
    const QString meno = QStringLiteral("meno súboru „") + d.stem + QStringLiteral("“");
    auto riadok = [&](const QStringList& druhy) { return riadok_popisu(d, druhy); };
    if (n->pocet_chyba) {
        d.kont.kontrola << meno + QStringLiteral(": ") + *n->pocet_chyba + QStringLiteral(" — počet kusov ručne");
    } else if (n->pocet && *n->pocet > 0) {
        const QString ks = QString::number(*n->pocet) + QStringLiteral(" ks");
        if (d.p.pocet && *d.p.pocet != 0 && *d.p.pocet != *n->pocet)
            d.kont.kontrola << QStringLiteral("výpalok uvádza „") +
                                   riadok({QStringLiteral("pocet"), QStringLiteral("npa")}) + QStringLiteral("“, ") +
                                   meno + QStringLiteral(" však ") + ks + QStringLiteral(" — počet kusov ručne");
        else if (!d.p.pocet && !d.p.pocet_text && d.p.ine_pocty.isEmpty()) {
            d.p.pocet = *n->pocet;
            d.kont.info << QStringLiteral("počet ") + ks + QStringLiteral(" z mena súboru „") + d.stem +
                               QStringLiteral("“ — popis výpalku ho neuvádza");
        }
    }
    if (n->hrubka_chyba)
        d.kont.kontrola << meno + QStringLiteral(": ") + *n->hrubka_chyba + QStringLiteral(" — hrúbka plechu ručne");
    // The thickness the name writes, confirmed by its other figures or not.
    const std::optional<double> hrubka_mena = n->hrubka ? n->hrubka : n->hrubka_uvedena;
    if (hrubka_mena && *hrubka_mena > 0) {
        std::optional<double> t;
        QString text;
        if (ma_hrubku(d.p)) t = *d.p.hrubka, text = riadok({QStringLiteral("hrubka")});
        else if (ma_profil(d.p))
            t = _hrubka_z_profilu(*d.p.profil).first, text = *d.p.profil;
        if (t && std::fabs(*t - *hrubka_mena) > 1e-6)
            d.kont.kontrola << QStringLiteral("výpalok uvádza „") + text + QStringLiteral("“ (hrúbka ") +
                                   py::qfmt_g(*t) + QStringLiteral(" mm), ") + meno + QStringLiteral(" však hrúbku ") +
                                   py::qfmt_g(*hrubka_mena) + QStringLiteral(" mm — ručne");
    }
    if (n->rozmery_zle && !n->rozmery_zle->isEmpty())
        d.kont.kontrola << QStringLiteral("rozmery ") + n->rozmery_zle->join(QStringLiteral(", ")) +
                               QStringLiteral(" v mene súboru „") + d.stem + QStringLiteral("“ nesedia s kresbou ") +
                               py::qfmt_g(d.L) + QStringLiteral(" × ") + py::qfmt_g(d.W) +
                               QStringLiteral(" — výkres nie je 1 : 1 / súbor je iný diel? ručne");
}

// The name's part mark against the mark the texts state ("31-PL12-4ks" or
// "13" and "Pos: 32"): which part the file is is unclear, both named. A
// name that is no mark ("drawing-final") or names the grade ("S235")
// states none.
void znacka_proti_menu(PracaDielu& d) {
    if (!d.p.poz || d.p.poz->isEmpty()) return;
    if (!drawing::slovnik::akost_z_textu(d.stem).isEmpty()) return;
    const std::optional<QString> z = order::zakazka_kontext::znacka_mena(d.stem);
    if (!z || d.p.poz->compare(*z, Qt::CaseInsensitive) == 0) return;
    d.kont.kontrola << QStringLiteral("výpalok uvádza „") + riadok_popisu(d, {QStringLiteral("poz")}) +
                           QStringLiteral("“, meno súboru „") + d.stem + QStringLiteral("“ však pozíciu „") + *z +
                           QStringLiteral("“ — pozícia dielu ručne");
}

// A flame-cut file that states its thickness held against the order's lists
// (a bill, a part's sheet, a parts-list heading): a thickness they state
// otherwise, or a count they state otherwise than the file's, is named; a
// count the file does not state is theirs. What the file's name states is
// held by meno_proti_popisu and not asked of the lists again.
void zakazka_proti_popisu(PracaDielu& d) {
    if (!d.z_kontextu) return;
    const std::optional<order::zakazka_kontext::ZNazvu> n = order::zakazka_kontext::z_nazvu_suboru(d.stem, d.L, d.W);
    const bool meno_hrubka = n && n->hrubka && *n->hrubka > 0, meno_pocet = n && n->pocet && *n->pocet > 0;
    PopisDielu z;
    const KontextVypalku k = d.z_kontextu(d.v.path, d.stem, d.v.poradie, d.obrys, d.v.vnutri, z);
    if (!k.kontrola.isEmpty()) return;  // lists that disagree among themselves state nothing to hold
    if (!meno_hrubka && z.hrubka && *z.hrubka > 0) {
        std::optional<double> t;
        QString text;
        if (ma_hrubku(d.p)) t = *d.p.hrubka, text = riadok_popisu(d, {QStringLiteral("hrubka")});
        else if (ma_profil(d.p))
            t = _hrubka_z_profilu(*d.p.profil).first, text = *d.p.profil;
        if (t && std::fabs(*t - *z.hrubka) > 1e-6) {
            d.kont.kontrola << QStringLiteral("výpalok uvádza „") + text + QStringLiteral("“ (hrúbka ") +
                                   py::qfmt_g(*t) + QStringLiteral(" mm), zoznamy dielov zákazky však hrúbku ") +
                                   py::qfmt_g(*z.hrubka) + QStringLiteral(" mm — ručne");
            return;
        }
    }
    if (meno_pocet || !z.pocet || *z.pocet < 1) return;
    if (d.p.pocet && *d.p.pocet != 0) {
        if (*d.p.pocet != *z.pocet)
            d.kont.kontrola << QStringLiteral("výpalok uvádza „") +
                                   riadok_popisu(d, {QStringLiteral("pocet"), QStringLiteral("npa")}) +
                                   QStringLiteral("“, zoznamy dielov zákazky však ") + QString::number(*z.pocet) +
                                   QStringLiteral(" ks — počet kusov ručne");
    } else if (!d.p.pocet_text && d.p.ine_pocty.isEmpty()) {
        d.p.pocet = z.pocet;
        for (const QString& t : k.info)
            if (t.startsWith(QStringLiteral("počet"))) d.kont.info << t;
        d.kont.varovania << k.varovania;
    }
}

void hrubka_z_profilu(PracaDielu& d) {
    auto [t, chyba] = _hrubka_z_profilu(d.r->profil);
    if (t)
        d.t = t;
    else
        d.r->kontrola << chyba;
}
}  // namespace

void _diel_nastavenie(PracaDielu& d) {
    // 1. Description.
    d.stem = flat::kresba::kmen_suboru(d.v.path);
    d.p = _popis_dielu(d.v.texty);
    // 2. Drawn size.
    d.x0 = d.obrys.bbox[0];
    d.y0 = d.obrys.bbox[1];
    d.x1 = d.obrys.bbox[2];
    d.y1 = d.obrys.bbox[3];
    d.L = py::round(d.x1 - d.x0, 2);
    d.W = py::round(d.y1 - d.y0, 2);
    // 3. Tube.
    d.ro = _rura_z_profilu(d.p.profil.value_or(QString()));
    if (d.ro) std::tie(d.L, d.uhly_rury) = _koniec_rury(d.obrys, d.ro->h, d.ro->tw);
    // 4. Plate contour offset from the DXF origin.
    if (!d.ro && (ma_profil(d.p) || ma_hrubku(d.p)) && (!ma_profil(d.p) || profiles::prierez::ako_plech(*d.p.profil))) {
        auto posun = [](double a) {
            return _ODSADENIE.first <= a && a <= _ODSADENIE.second ? py::round(a, 3) : 0.0;
        };
        d.px = posun(d.x0);
        d.py = posun(d.y0);
        if (d.px != 0.0 || d.py != 0.0) {
            if (d.px != 0.0) {
                d.L = py::round(d.x1 + d.px, 2);
                d.x0 = 0.0;
            }
            if (d.py != 0.0) {
                d.W = py::round(d.y1 + d.py, 2);
                d.y0 = 0.0;
            }
            d.odsadenie = true;
        }
    }
    // 5. Position and order context.
    const QString poz = d.p.poz && !d.p.poz->isEmpty() ? *d.p.poz : d.stem + d.v.poradie;
    if (d.odsadenie)
        d.kont.info << QStringLiteral("kontúra výpalku je odsadená od počiatku DXF (") + py::qfmt_g(d.px) + QStringLiteral("; ") +
                           py::qfmt_g(d.py) + QStringLiteral(") — Tekla výpalok plechu zmenšuje, rozmer dielu ") + py::qfmt_g(d.L) +
                           QStringLiteral(" × ") + py::qfmt_g(d.W) + QStringLiteral(" = kontúra + odsadenie z oboch strán");
    if (!ma_profil(d.p) && !ma_hrubku(d.p) && d.z_kontextu) {
        // A count the texts state and one the order's context (the file's
        // name, a bill, a part's sheet) states otherwise: neither is taken.
        const std::optional<int> pocet_popisu = d.p.pocet;
        d.kont = d.z_kontextu(d.v.path, d.stem, d.v.poradie, d.obrys, d.v.vnutri, d.p);
        if (pocet_popisu && *pocet_popisu != 0 && d.p.pocet && *d.p.pocet != *pocet_popisu) {
            d.kont.kontrola << QStringLiteral("výpalok uvádza „") +
                                   riadok_popisu(d, {QStringLiteral("pocet"), QStringLiteral("npa")}) +
                                   QStringLiteral("“, zákazka (meno súboru „") + d.stem +
                                   QStringLiteral("“, kusovník, list dielu) však ") + QString::number(*d.p.pocet) +
                                   QStringLiteral(" ks — počet kusov ručne");
            d.p.pocet = pocet_popisu;
        }
    } else if ((ma_profil(d.p) || ma_hrubku(d.p)) && d.v.poradie.isEmpty()) {
        meno_proti_popisu(d);
        zakazka_proti_popisu(d);
    }
    if (d.v.poradie.isEmpty()) akost_proti_menu(d), znacka_proti_menu(d);
    // 6. The record.
    // A count that is no count of pieces: 0 pieces and the error naming it.
    d.r.emplace(poz, d.p.pocet && *d.p.pocet != 0 ? *d.p.pocet : d.p.pocet_text ? 0 : 1, QString(), d.L);
    Vysledok& r = *d.r;
    // For the account of the file: the part was read from its outline and
    // what stands inside it.
    const std::array<double, 4>& oblast = d.v.natocenie ? d.v.oblast : d.obrys.bbox;
    flat::plochy::poznac_ucet(r, {}, 0.0, {flat::plochy::Rozsah{oblast[0], oblast[1], oblast[2], oblast[3]}});
    // Its dots are its drilling and marking points (a hole where their
    // layer states a diameter, the rest named in the notes).
    if (r._ucet.v) {
        auto u = std::make_shared<drawing::diery::UcetDielu>(*r._ucet.v);
        u->bodky = true;
        r._ucet.v = std::move(u);
    }
    r.h = d.W;
    r.kod = QStringLiteral("B");
    r.zdroj = ZDROJ;
    if (d.ro) {
        hlavicka_prierezu(r, *d.ro);
        r.kod = QStringLiteral("RO");
        r.uhly = d.uhly_rury;
    }
    r.akost = d.p.akost.value_or(QString());
    r.info << INFO_DIERY;
    if (d.odsadenie)
        r.varovania << QStringLiteral("rozmer dielu ") + py::qfmt_g(d.L) + QStringLiteral(" × ") + py::qfmt_g(d.W) +
                           QStringLiteral(" je kontúra výpalku + odsadenie od počiatku DXF (") + py::qfmt_g(d.px) +
                           QStringLiteral("; ") + py::qfmt_g(d.py) +
                           QStringLiteral(") — predpoklad (Tekla výpalok plechu zmenšuje), kresba rozmer dielu neuvádza, "
                                          "over");
    r.info << d.kont.info;
    if (!d.p.polia.isEmpty())
        r.info << QStringLiteral("polia popisového rámika („") + d.p.polia.join(QStringLiteral("“, „")) +
                      QStringLiteral("“) — údaje výkresu, nie dielu");
    r.varovania << d.kont.varovania;
    r.kontrola << d.kont.kontrola;
    // A plate drawn turned against the sheet's axes was turned back into its
    // own frame (the direction of its longest edge) before it was read: said
    // so, with the box it was drawn in. One still turned here would have the
    // box round it for its size: manual.
    if (d.v.natocenie)
        r.varovania << QStringLiteral("plech kreslený otočený voči osiam výkresu (najdlhšia hrana pod uhlom ") +
                           py::qfmt_g(py::round(d.v.natocenie->uhol, 3)) + QStringLiteral("° k osi x) — ") +
                           drawing::diery::VO_VLASTNOM_SMERE + QStringLiteral(" pozdĺž najdlhšej hrany: ") +
                           py::qfmt_g(d.L) + QStringLiteral(" × ") + py::qfmt_g(d.W) +
                           QStringLiteral(" (v kresbe obdĺžnik okolo neho ") +
                           py::qfmt_g(py::round(d.v.natocenie->dlzka_boxu, 2)) + QStringLiteral(" × ") +
                           py::qfmt_g(py::round(d.v.natocenie->sirka_boxu, 2)) +
                           QStringLiteral("), diery od jeho rohu; overiť polohu dier na výkrese dielu");
    else if (const auto n = _natocenie(d.obrys))
        r.kontrola << drawing::diery::text_natocenia(*n);
    // The mirrored twin a count line asks for, made as every reader's twin.
    if (d.p.zrkadlo_chyba) {
        r.kontrola << QStringLiteral("výpalok: žiadosť o zrkadlové kusy ") + *d.p.zrkadlo_chyba +
                          QStringLiteral(" — zrkadlový kus nevznikol, ručne");
    } else if (d.p.zrkadlo) {
        r.zrkadlo.pozicia = poz + QStringLiteral("-Z");
        r.zrkadlo.pocet = *d.p.zrkadlo;
        r.zrkadlo.z_poctu = d.p.zrkadlo_z_poctu;
    }
    if (d.p.pocet_text) {
        r.kontrola << QStringLiteral("výpalok: „") + *d.p.pocet_text +
                          QStringLiteral("“ neudáva počet kusov (celé číslo od 1) — ručne");
    } else if (!d.p.ine_pocty.isEmpty()) {
        r.pocet = 0;
        r.kontrola << QStringLiteral("výpalok uvádza rôzne počty kusov („") +
                          d.p.ine_pocty.join(QStringLiteral("“, „")) + QStringLiteral("“) — ručne");
    } else if (!(d.p.pocet && *d.p.pocet != 0) && (ma_profil(d.p) || ma_hrubku(d.p) || d.p.hrubka_text)) {
        r.varovania << QStringLiteral("výpalok neuvádza počet kusov — 1 ks, overiť");
    }
    if (d.p.poz_text)
        r.kontrola << QStringLiteral("výpalok: „") + *d.p.poz_text +
                          QStringLiteral("“ neudáva pozíciu dielu (jeden celok písmen a číslic) — ručne");
    if (d.p.hrubka_text)
        r.kontrola << QStringLiteral("výpalok: „") + *d.p.hrubka_text +
                          QStringLiteral("“ neudáva hrúbku plechu (číslo väčšie ako 0) — ručne");
    else if (!d.p.ine_hrubky.isEmpty())
        r.kontrola << QStringLiteral("výpalok uvádza rôzne hrúbky plechu („") +
                          d.p.ine_hrubky.join(QStringLiteral("“, „")) + QStringLiteral("“) — ručne");
    if (!d.p.ine_akosti.isEmpty())
        r.kontrola << QStringLiteral("výpalok ") + d.p.ine_akosti + QStringLiteral(" — ručne");
    // A stated length ("L=300") is the drawn plate's along one of its sides
    // (a 1:1 file may stand either way), to half a unit of its last digit.
    if (d.p.dlzka_text) {
        r.kontrola << QStringLiteral("výpalok: „") + *d.p.dlzka_text +
                          QStringLiteral("“ neudáva dĺžku (číslo väčšie ako 0, za ním mm, cm, dm alebo m) — ručne");
    } else if (!d.p.ine_dlzky.isEmpty()) {
        r.kontrola << QStringLiteral("výpalok uvádza rôzne dĺžky („") + d.p.ine_dlzky.join(QStringLiteral("“, „")) +
                          QStringLiteral("“) — ručne");
    } else if (d.p.dlzka) {
        const double pol = base::figury::pol_cislice(d.p.dlzka_zapis).value_or(0.5);
        const auto sedi = [&](double v) { return std::fabs(*d.p.dlzka - v) <= pol + 1e-6 * std::fabs(v) + 1e-9; };
        if (!sedi(d.L) && !sedi(d.W))
            r.kontrola << QStringLiteral("výpalok: „") + d.p.dlzka_riadok + QStringLiteral("“ uvádza dĺžku ") +
                              py::qfmt_g(*d.p.dlzka) + QStringLiteral(", obrys výpalku má ") +
                              py::qfmt_g(py::round(d.L, 2)) + QStringLiteral(" × ") + py::qfmt_g(py::round(d.W, 2)) +
                              QStringLiteral(" — ktorá dĺžka platí, sa určiť nedá; ručne");
    }

    // 7. Part kind.
    if (ma_profil(d.p)) {
        r.profil = *d.p.profil;
        if (d.ro) {
            const double obvod = std::numbers::pi * d.ro->h;
            const double sirka_k = d.obrys.bbox[3] - d.obrys.bbox[1];
            const QString o = py::qfmt_f(obvod, 1);
            if (d.obrys.bbox[3] > obvod + 2.0 || d.obrys.bbox[1] < -2.0 || sirka_k > obvod + 2.0)
                r.kontrola << QStringLiteral("výpalok rúry ") + r.profil + QStringLiteral(": rozvinutý plášť má šírku ") +
                                  py::qfmt_g(sirka_k) + QStringLiteral(" mm, obvod rúry je ") + o +
                                  QStringLiteral(" mm — výkres nie je 1 : 1 / iný priemer?, ručne");
            else if (sirka_k < 0.9 * obvod)
                r.kontrola << QStringLiteral("výpalok rúry ") + r.profil + QStringLiteral(": kontúra má šírku ") +
                                  py::qfmt_g(sirka_k) + QStringLiteral(" mm z obvodu ") + o +
                                  QStringLiteral(" mm — pás okolo osi, tak Tekla kreslí ohýbanú rúru; ohyby (poloha, "
                                                 "uhol, polomer) výpalok nenesie, ručne podľa výkresu dielu");
            else
                r.info << QStringLiteral("výpalok rúry — rozvinutý plášť (x pozdĺž osi, y po obvode) sa zapísal ako "
                                         "rúra RO s plášťom v AK; vrtané diery, ohyby a úkosy výpalok nenesie");
            return;
        }
        auto [pr_v, plocha, chyba_v] = _plocha_profilu(r.profil, d.L, d.W);
        d.plocha_v = plocha;
        if (pr_v) {
            if (!chyba_v.isEmpty()) {
                r.kontrola << chyba_v;
                return;
            }
            hlavicka_prierezu(r, *pr_v);
            bez_info_diery(r);
            if (d.plocha_v == QLatin1String("v")) d.sikme = _sikme_konce(_ak(d.obrys, d.x0, d.y0), d.W);
            if (d.sikme) {
                r.uhly = drawing::rezy::uhly(d.sikme->first, d.sikme->second);
                r.info << QStringLiteral("šikmý rez v ploche výpalku: uhly ") + py::qfmt_g(r.uhly[0]) + QStringLiteral("° / ") +
                              py::qfmt_g(r.uhly[1]) + QStringLiteral("° z kresby, obrysy pásníc odvodené z rezu");
            }
            r.varovania << QStringLiteral("výpalok dielu z profilu ") + r.profil +
                               QStringLiteral(": kresba nesie len jednu plochu profilu (plocha „") + d.plocha_v +
                               QStringLiteral("“ ") + py::qfmt_g(d.L) + QStringLiteral(" × ") + py::qfmt_g(d.W) +
                               QStringLiteral(") — NC1 má jej obrys a diery; zvyšné plochy (pásnice / steny), šikmé rezy "
                                              "v ich rovine a diery v nich výpalok nenesie, doplniť podľa výkresu dielu");
            return;
        }
        const std::optional<drawing::diery::Rez> pr_ru = drawing::diery::prierez(r.profil);
        const drawing::diery::KatalogPolozka* kat = drawing::diery::katalog(r.profil);
        bool ok_pas = d.obrys.useky.size() == 4 && d.v.vnutri.empty();
        for (const Usek& u : d.obrys.useky)
            if (std::fabs(u.b) >= 1e-9) ok_pas = false;
        if (pr_ru && pr_ru->kod == QLatin1String("RU") && ok_pas && std::fabs(d.W - 2.24) <= 0.05) {
            hlavicka_prierezu(r, *pr_ru);
            const double dd = pr_ru->h;
            d.y0 = d.y0 - (dd / 2.0 - d.W / 2.0);
            bez_info_diery(r);
            r.info << QStringLiteral("tyč ") + r.profil + QStringLiteral(": výpalok je pás ") + py::qfmt_g(d.W) +
                          QStringLiteral(" mm pozdĺž osi — guľatina Ø") + py::qfmt_g(dd) + QStringLiteral(" × ") + py::qfmt_g(d.L);
            return;
        }
        const QString velke = py::upper(r.profil);
        if (kat && (!kat->diery_plocha || kat->diery_plocha->isEmpty()) && ok_pas &&
            !velke.startsWith(QLatin1String("PL")) && !velke.startsWith(QLatin1String("BL")) &&
            !velke.startsWith(QLatin1String("FL"))) {
            const std::vector<drawing::diery::KatalogBod>* prvy = nullptr;
            for (const auto& [f, body] : kat->ak)
                if (f == QLatin1String("v")) {
                    prvy = &body;
                    break;
                }
            double hv = 0.0;
            if (prvy && !prvy->empty()) {
                double mn = (*prvy)[0].y, mx = (*prvy)[0].y;
                for (const auto& b : *prvy) {
                    mn = std::min(mn, b.y);
                    mx = std::max(mx, b.y);
                }
                hv = mx - mn;
            }
            if (prvy && std::fabs(d.W - hv) <= 0.05) {
                r.kod = kat->kod;
                r.h = kat->h;
                r.b = kat->b;
                r.tf = kat->tf;
                r.tw = kat->tw;
                r.r = 0.0;
                bez_info_diery(r);
                r.info << r.profil + QStringLiteral(": katalógový profil — NC1 z katalógu ako Tekla, dĺžka ") + py::qfmt_g(d.L) +
                              QStringLiteral(" z kresby");
                return;
            }
        }
        hrubka_z_profilu(d);
        return;
    }
    if (ma_hrubku(d.p)) {
        d.t = *d.p.hrubka;
        r.profil = QStringLiteral("PL") + py::qfmt_g(*d.t) + QStringLiteral("*") + py::qfmt_g(py::round_half_even(d.W));
        d.sirka_z_kresby = true;
        return;
    }
    r.profil = drawing::diery::ZASTUPNY_PROFIL + d.stem + d.v.poradie + QStringLiteral(" ") + py::qfmt_g(d.L) + QStringLiteral("x") +
               py::qfmt_g(d.W);
    if (drawing::diery::ma_zamenu(drawing::diery::kluc_zameny(r.profil))) {
        hrubka_z_profilu(d);
        return;
    }
    // A name with a plate's mark before a figure that states no thickness in
    // a form the name's reading takes ("P12-4ks", "PL12-IVks") is quoted: the
    // user sees why.
    static const py::Re PLECH_V_MENE(QStringLiteral(R"((?<![^\W\d_])(?:P|PL|BL|t)\s*\d)"), py::RE_I);
    const QString meno = PLECH_V_MENE.hladaj(d.stem) ? QStringLiteral(" (meno súboru „") + d.stem +
                                                           QStringLiteral(
                                                               "“ hrúbku plechu neudáva v tvare, ktorý prevodník "
                                                               "číta, napr. „PL12-4ks“)")
                                                     : QString();
    // A text the description's reading took for nothing ("10mm" with no
    // caption) is quoted: it may be the thickness, which is read only after
    // its caption or a plate's word.
    const QString nevzate =
        d.p.nevzate.isEmpty()
            ? QString()
            : QStringLiteral(" (text „") + d.p.nevzate.mid(0, 5).join(QStringLiteral("“, „")) +
                  QStringLiteral("“ prevodník nečíta: hrúbku číta za jej popisom, napr. „t = 10 mm“, „Blech 10 mm“)");
    r.kontrola << QStringLiteral("výpalok bez popisu dielu — hrúbka plechu sa z kresby 1:1 určiť nedá") + meno +
                      nevzate + QStringLiteral("; zadaj profil plechu (napr. PL10*") +
                      py::qfmt_g(py::round_half_even(d.W)) + QStringLiteral(") do poľa Profil");
}

drawing::diery::Vysledok _diel(const VstupDielu& v, const ZKontextu& z_kontextu) {
    PracaDielu d{v, *v.obrys, z_kontextu};
    _diel_nastavenie(d);
    _diel_diery(d);
    _diel_kontroly(d);
    return std::move(*d.r);
}

SluzbyVypalku sluzby_vypalkov(ZKontextu z_kontextu) {
    if (!z_kontextu) z_kontextu = kontext_zakazky();
    SluzbyVypalku s;
    s.diel = [z = std::move(z_kontextu)](const VstupDielu& v) { return _diel(v, z); };
    return s;
}

void pripoj(drawing::prevod::DiagnozaSluzby& s, ZKontextu z_kontextu) {
    const SluzbyVypalku sl = sluzby_vypalkov(std::move(z_kontextu));
    s.vypalky = [sl](const QString& path, dxf::entities::Document& doc) { return spracuj(path, &doc, sl); };
    s.pomocna_kresba = [](const dxf::entities::Document& doc) {
        QStringList out;
        for (const dxf::entities::Entity* e : doc.modelspace()) {
            const std::string_view t = e->dxftype();
            if (t == "TEXT" || t == "MTEXT" || _stredova_znacka(*e)) continue;
            try {
                const QString vrstva = e->dxf().get_str("layer");
                if (_HLADINY_VYKRESU().hladaj(vrstva)) {
                    out << drawing::diely::opis_prvku(*e) + QStringLiteral(" na vrstve „") + vrstva +
                               QStringLiteral("“");
                } else if (!_plna(*e)) {
                    const QString lt = dxf::entities::shown_linetype(*e);
                    out << drawing::diely::opis_prvku(*e) + QStringLiteral(" v type čiary „") + lt +
                               QStringLiteral("“");
                }
            } catch (const std::exception&) {
                // an entity without a layer or line type is no drawing aid
            }
        }
        return out;
    };
}

}  // namespace order::vypalky_dxf::diel
