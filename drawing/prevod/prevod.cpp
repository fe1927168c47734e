#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <numbers>

#include <QFileInfo>

#include "base/marks.hpp"
#include "base/nc1field.hpp"
#include "base/py/medzery.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/diery_detail.hpp"
#include "drawing/diery/hmotnost.hpp"
#include "drawing/prevod/hicad_vstup.hpp"
#include "drawing/prevod/hicad_vstup_detail.hpp"
#include "drawing/diery/texty.hpp"
#include "drawing/poistka.hpp"
#include "drawing/rezy/obrys.hpp"
#include "drawing/slovnik.hpp"
#include "drawing/tiche_riziko/tiche_riziko.hpp"
#include "family/samokontrola/zaznam.hpp"
#include "family/upravy.hpp"
#include "drawing/diely/diely_detail.hpp"

namespace drawing::prevod {

using namespace drawing::diery;

namespace {

using namespace Qt::StringLiterals;

QString pozicia_zo_suboru(const QString& path) { return QFileInfo(path).completeBaseName(); }

// A record stating that the drawing could not be read answers for the whole
// drawing: the account names nothing beside it.
Vysledok zaznam_s_chybou(const QString& path, const QString& chyba) {
    Vysledok r(pozicia_zo_suboru(path), 0, QString(), 0.0);
    r.kontrola << chyba;
    auto u = std::make_shared<UcetDielu>();
    u->cely_list = true;
    r._ucet.v = std::move(u);
    return r;
}

void pridaj_raz(QStringList& l, const QString& t) {
    if (!t.isEmpty() && !l.contains(t)) l << t;
}

// Conversions share the document cache, the user's substitutions and the
// documents' in-place changes: one at a time.
std::mutex& zamok_prevodu() {
    static std::mutex m;
    return m;
}

// The origin tests that come before HiCAD's: a Bocad sheet, a Tekla drawing
// saved through DWG or a Tekla export is not a HiCAD drawing, whatever block
// names it also carries. A test this build lacks does not fire; a failure
// counts as not HiCAD.
bool iny_program(const Citacky& c, const QString& path) {
    try {
        const auto doc = c.nacitaj ? c.nacitaj(path) : drawing::diely::nacitaj(path);
        if (!doc) return true;
        for (const auto* je : {&c.je_bocad, &c.je_anonym, &c.je_tekla})
            if (*je && (*je)(*doc)) return true;
        return false;
    } catch (...) {
        return true;
    }
}

bool je_plech(const Vysledok& r) {
    if (r.kod == u"B"_s) return true;
    return r.kod.isEmpty() && dstv_name(r.profil).kod == u"B"_s;
}

}  // namespace

const QString TEXT_VNUTORNY_VYREZ_ZACIATOK = QStringLiteral("vnútorný výrez IK (");

QString text_chybajuce_citacky(const QStringList& citacky) {
    QStringList kusy;
    for (const QString& c : citacky) kusy << u"čítačka "_s + c + u" nie je v tejto zostave prevodníka"_s;
    return kusy.join(u"; "_s) +
           u" — výkres nerozpoznali len čítačky, ktoré v nej sú (nie je tým vylúčený), diely sa nenačítali, NC1 "
           u"nevznikne"_s;
}

QString text_chyba_citacky(const QString& citacka) {
    return u"výkres je typu "_s + citacka +
           u", jeho čítačka nie je v tejto zostave prevodníka — diely sa nenačítali, NC1 nevznikne"_s;
}

QString druh_chyby(const std::exception* e) {
    QString druh = u"Exception"_s;
    QString sprava = u"neznáma chyba"_s;
    if (e) {
        sprava = QString::fromUtf8(e->what());
        if (auto* be = dynamic_cast<const base::Error*>(e)) druh = QString::fromStdString(be->type_name());
        else if (dynamic_cast<const std::bad_alloc*>(e))
            druh = u"MemoryError"_s;
        else
            druh = u"RuntimeError"_s;
    }
    return druh + u"("_s + base::py::repr(sprava) + u")"_s;
}

// ---------------------------------------------------------------------------
// Disc plates

void _kotuc_rozmer(Vysledok& r) {
    if (r.ak.size() != 1 || !r.ak.contains(u"v"_s)) return;
    const Obrys& o = r.ak.at(u"v"_s);
    if (o.size() != 2) return;
    const Bod& a = o[0];
    const Bod& c = o[1];
    const double ar = a.r.value_or(0.0), cr = c.r.value_or(0.0);
    if (!(std::fabs(ar) > 1e-09) || !(std::fabs(ar - cr) < 0.015)) return;
    if (!(std::fabs(std::hypot(c.x - a.x, c.y - a.y) - 2.0 * std::fabs(ar)) <= 0.03)) return;
    const double D = base::py::round(2.0 * std::fabs(ar), 2);
    if (!(std::fabs(D - r.dlzka) <= 1.0) || !(std::fabs(D - r.h) <= 1.0)) return;
    r.dlzka = D;
    r.h = D;
    const double mx = (a.x + c.x) / 2.0, my = (a.y + c.y) / 2.0;
    Obrys nove;
    for (const Bod& p : o) {
        Bod q{base::py::round(p.x - mx + D / 2.0, 2), base::py::round(p.y - my + D / 2.0, 2), p.r.value_or(0.0),
              p.uk};  // a bevel of the edge stays with it
        nove.push_back(q);
    }
    r.ak.clear();
    r.ak.insert_or_assign(u"v"_s, std::move(nove));
}

// ---------------------------------------------------------------------------
// The self-check of this build

namespace {

double sirka_plochy(const Vysledok& r, const QString& plocha) {
    const QString& k = r.kod;
    if (k == u"B"_s) return plocha == u"v"_s ? r.h : 0.0;
    if (k == u"I"_s || k == u"U"_s || k == u"M"_s) {
        if (plocha == u"v"_s || plocha == u"h"_s) return r.h;
        return r.b;
    }
    if (k == u"L"_s) return plocha == u"v"_s ? r.h : r.b;
    return 0.0;
}

// How far a face may end short of the length at the far end: the cut at an
// angle in the web's plane shifts the section's top from its bottom by
// h·tan, one in the flanges' plane its front from its back by b·tan.
double skratenie_konca(const Vysledok& r) {
    const auto tg = [](double uhol) {
        const double a = std::abs(uhol);
        return std::isfinite(a) && a < 89.0 ? std::tan(a * std::numbers::pi / 180.0) : 0.0;
    };
    const double s = std::abs(r.h) * tg(r.uhly[1]) + std::abs(r.b) * tg(r.uhly[3]);
    return std::isfinite(s) ? s : 0.0;
}

std::vector<family::samokontrola::BodKontroly> body(const Obrys& o) {
    std::vector<family::samokontrola::BodKontroly> v;
    v.reserve(o.size());
    for (const Bod& b : o) v.push_back({b.x, b.y, b.r.value_or(0.0)});
    return v;
}

}  // namespace

Kontrola kontrola_nc1(const Vysledok& r, QStringList& info) {
    Kontrola k;
    (void)nc1_text(r, QString(), QString());  // throws when the NC1 cannot be written
    k.chyby = nc1_nezapisane(r);
    family::samokontrola::DielKontroly d;
    d.dlzka = r.dlzka;
    d.kod = r.kod, d.h = r.h, d.b = r.b, d.tf = r.tf, d.tw = r.tw;
    for (const auto& [plocha, obrys] : r.ak) {
        family::samokontrola::PlochaKontroly p{plocha, sirka_plochy(r, plocha), body(obrys), {}, skratenie_konca(r)};
        if (const auto* ik = r.ik.get(plocha))
            for (const Obrys& o : *ik) p.ik.push_back(body(o));
        d.plochy.push_back(std::move(p));
    }
    for (const auto& [plocha, obrysy] : r.ik) {
        if (r.ak.contains(plocha)) continue;
        family::samokontrola::PlochaKontroly p{plocha, sirka_plochy(r, plocha), {}, {}};
        for (const Obrys& o : obrysy) p.ik.push_back(body(o));
        d.plochy.push_back(std::move(p));
    }
    // A face's further outer outlines (a flange in pieces) are its material too.
    for (const auto& dalsie : r.ak_dalsie) {
        const auto& plocha = dalsie.first;
        const auto& obrysy = dalsie.second;
        auto p = std::find_if(d.plochy.begin(), d.plochy.end(),
                              [&](const family::samokontrola::PlochaKontroly& q) { return q.plocha == plocha; });
        if (p == d.plochy.end()) {
            d.plochy.push_back({plocha, sirka_plochy(r, plocha), {}, {}});
            p = std::prev(d.plochy.end());
        }
        for (const Obrys& o : obrysy) p->ak_dalsie.push_back(body(o));
    }
    for (const Diera& h : r.diery)
        d.diery.push_back({h.plocha, h.x, h.y, h.d, h.slot, h.slot_y, h.slot_uhol, h.zahlbenie ? h.zahlbenie->D : 0.0});
    for (const Diera& h : r.diery) {
        // A face with holes alone is held to its width too.
        const bool je =
            std::any_of(d.plochy.begin(), d.plochy.end(),
                        [&](const family::samokontrola::PlochaKontroly& p) { return p.plocha == h.plocha; });
        if (!je) d.plochy.push_back({h.plocha, sirka_plochy(r, h.plocha), {}, {}});
    }
    const auto v = family::samokontrola::skontroluj(d, info);
    k.chyby += v.chyby;
    k.varovania += v.varovania;
    return k;
}

// ---------------------------------------------------------------------------
// The table of this build

Citacky CITACKY() {
    Citacky c;
    c.nacitaj = [](const QString& p) { return drawing::diely::nacitaj(p); };
    c.opravene = [](const QString& p) {
        return drawing::diely::OPRAVENE().get(drawing::diely::kluc(p)).value_or(QString());
    };
    c.zahlbenie = [](const QString& p, Zoznam& out) {
        ZahlbenieSluzby s;
        s.nacitaj = [](const QString& q) { return drawing::diely::nacitaj(q); };
        s.norma_zapustna = norma_zapustna;
        zahlbenie_mimo_tekly(p, out, s);
    };
    c.bez_dielov = [](const QString& p, dxf::entities::Document& d) { return bez_dielov(p, d, DiagnozaSluzby{}); };
    c.hicad = [](const QString& p, dxf::entities::Document& d) { return _spracuj_hicad(p, d); };
    c.je_hicad = [](const QString& p) { return je_hicad(p); };
    c.do_polohy_dstv = [](Vysledok& r) { family::upravy::do_polohy_dstv(r); };
    c.obluky_v_obryse = [](const Obrys& o) { return drawing::rezy::obluky_v_obryse(o); };
    c.skontroluj = kontrola_nc1;
    c.je_kolizia = family::samokontrola::je_kolizia;
    return c;
}

#define VLB_HAK(m) \
    { #m, static_cast < bool>(c.m) }
std::vector<std::pair<const char*, bool>> haky(const Citacky& c) {
    std::vector<std::pair<const char*, bool>> h = {
        VLB_HAK(nacitaj),         VLB_HAK(opravene),   VLB_HAK(je_bocad),        VLB_HAK(bocad),
        VLB_HAK(je_anonym),       VLB_HAK(pomenuj),    VLB_HAK(je_tekla),        VLB_HAK(tekla),
        VLB_HAK(je_plochy),       VLB_HAK(plochy),     VLB_HAK(hicad),           VLB_HAK(je_hicad),
        VLB_HAK(bez_dielov),      VLB_HAK(ucet),       VLB_HAK(spracuj_vykroje), VLB_HAK(zluc),
        VLB_HAK(obluky_v_obryse), VLB_HAK(zahlbenie),  VLB_HAK(do_polohy_dstv),  VLB_HAK(rozvin),
        VLB_HAK(skontroluj),      VLB_HAK(je_kolizia),
    };
    // Every member of the table is a hook of the same size: a hook added
    // to the table and not to the list above stops the build here.
    static_assert(sizeof(Citacky) == 22 * sizeof(std::function<void()>), "name the new hook in haky()");
    return h;
}

std::vector<std::pair<const char*, bool>> haky(const DiagnozaSluzby& c) {
    std::vector<std::pair<const char*, bool>> h = {
        VLB_HAK(vypalky), VLB_HAK(tekla_zoznam), VLB_HAK(advance), VLB_HAK(je_plochy),
        VLB_HAK(plochy),  VLB_HAK(bez_hrubok),   VLB_HAK(lw),      VLB_HAK(pomocna_kresba),
    };
    static_assert(sizeof(DiagnozaSluzby) == 8 * sizeof(std::function<void()>), "name the new hook in haky()");
    return h;
}
#undef VLB_HAK

// ---------------------------------------------------------------------------
// Dispatch

std::vector<CitackaVykresu> citacky_vykresu(const Citacky& c) {
    using Doc = dxf::entities::Document;
    // A reader whose test is in the build but whose reading is not: the
    // drawing gets a record saying so, never an empty answer.
    auto citaj = [](const std::function<Zoznam(const QString&)>& f, const QString& meno) {
        return [f, meno](const QString& path, Doc&, const QStringList&) -> std::optional<Zoznam> {
            if (!f) return Zoznam{zaznam_s_chybou(path, text_chyba_citacky(meno))};
            return f(path);
        };
    };
    auto test = [](const std::function<bool(const Doc&)>& je) -> std::function<bool(Doc&)> {
        if (!je) return {};
        return [je](Doc& d) { return je(d); };
    };
    std::vector<CitackaVykresu> out;
    // A Bocad export places its objects as blocks on its numbered layers:
    // whatever stands loose in the model space is none of them, whatever
    // its line weight.
    out.push_back({u"Bocad"_s, test(c.je_bocad), citaj(c.bocad, u"Bocad"_s), false, true, u"bocad"_s});
    // Anonymous blocks get the names of the direct export, and the Tekla
    // test below recognises the renamed drawing.
    out.push_back({u"Tekla cez DWG"_s, test(c.je_anonym),
                   [pomenuj = c.pomenuj](const QString& path, Doc& d, const QStringList&) -> std::optional<Zoznam> {
                       if (!pomenuj)
                           return Zoznam{
                               zaznam_s_chybou(path, text_chyba_citacky(u"Tekla cez DWG (anonymné bloky)"_s))};
                       pomenuj(d);
                       return std::nullopt;
                   },
                   false, true, u"tekla"_s});
    out.push_back({u"Tekla"_s, test(c.je_tekla), citaj(c.tekla, u"Tekla"_s), false, true, u"tekla"_s});
    // HiCAD has no test of its own: its reader looks for its parts in its
    // view blocks (cita_hicad, the entry's `berie`), and a drawing in which
    // it finds none goes on to the readers after it. It comes before the flat reader, whose test takes
    // any sheet with loose texts and part edges: a HiCAD sheet with another
    // kind's loose part beside it (a label over its view) is read for its
    // HiCAD parts, the account naming the other's items, where the flat
    // reader would take the sheet for its loose part and lose the views.
    {
        std::function<bool(Doc&)> je;
        if (c.hicad) je = [](Doc&) { return true; };
        out.push_back({u"HiCAD"_s, je,
                       [hicad = c.hicad](const QString& path, Doc& d, const QStringList&) -> std::optional<Zoznam> {
                           Zoznam z = hicad(path, d);
                           if (z.empty()) return std::nullopt;
                           return z;
                       },
                       false, true, u"hicad"_s, [](const QString& path, Doc& d) { return cita_hicad(path, d); }});
    }
    {
        std::function<bool(Doc&)> je;
        if (c.je_plochy) je = c.je_plochy;
        out.push_back({u"plochý výkres"_s, je, citaj(c.plochy, u"plochý výkres"_s), true, false, u"plochy"_s});
    }
    // The diagnosis of a drawing no reader took: the special readers, the
    // drawing with its blocks exploded, or the record stating why.
    {
        std::function<bool(Doc&)> je;
        if (c.bez_dielov) je = [](Doc&) { return true; };
        out.push_back({u"bez dielov"_s, je,
                       [bez_dielov = c.bez_dielov](const QString& path, Doc& d,
                                                   const QStringList& chybajuce) -> std::optional<Zoznam> {
                           Zoznam z = bez_dielov(path, d);
                           if (!chybajuce.isEmpty())
                               for (Vysledok& r : z) {
                                   // A drawing that the readers of this build do not
                                   // recognise is not ruled out while some reader is
                                   // missing: say which.
                                   bool nahradene = false;
                                   for (QString& k : r.kontrola)
                                       if (k.startsWith(NEROZPOZNANY_FORMAT)) {
                                           k = text_chybajuce_citacky(chybajuce);
                                           nahradene = true;
                                       }
                                   if (!nahradene)
                                       r.info << u"čítačky "_s + chybajuce.join(u", "_s) +
                                                     u" nie sú v tejto zostave prevodníka"_s;
                               }
                           return z;
                       },
                       true, false, u"ine"_s});
    }
    return out;
}

const CitackaVykresu* citacka_listu(const QString& path, dxf::entities::Document& d,
                                    const std::vector<CitackaVykresu>& citacky) {
    for (const CitackaVykresu& k : citacky) {
        if (!k.rozpozna || !k.rozpozna(d)) continue;
        if (k.berie && !k.berie(path, d)) continue;
        return &k;
    }
    return nullptr;
}

namespace {

// The records of the first reader of the dispatch that takes the drawing.
Zoznam precitaj(const QString& path, dxf::entities::Document& d, const std::vector<CitackaVykresu>& citacky,
                const CitackaVykresu*& ktora) {
    static const CitackaVykresu ZIADNA{};
    ktora = &ZIADNA;
    QStringList chybajuce;
    for (const CitackaVykresu& k : citacky) {
        if (!k.rozpozna) {
            chybajuce << k.meno;
            continue;
        }
        if (!k.rozpozna(d)) continue;
        if (std::optional<Zoznam> z = k.citaj(path, d, chybajuce)) {
            ktora = &k;
            return std::move(*z);
        }
    }
    return {zaznam_s_chybou(path, u"žiadna čítačka výkres nerozpoznala a čítačky "_s + chybajuce.join(u", "_s) +
                                      u" nie sú v tejto zostave prevodníka — diely sa nenačítali, NC1 nevznikne"_s)};
}

}  // namespace

Zoznam _spracuj(const QString& path, const std::optional<std::vector<Vykroj>>& vykroje, bool ponechat_auto,
                const Citacky& c) {
    const bool s_vykrojmi = vykroje && !vykroje->empty();
    if (s_vykrojmi && (!c.spracuj_vykroje || !c.zluc))
        throw base::Error(text_chyba_citacky(u"s ručnými výkrojmi"_s), "ChybaZostavy");
    // Every stated figure the readers are given is noted for the account.
    const base::figury::Zapis zapis;
    const std::vector<CitackaVykresu> citacky = citacky_vykresu(c);
    const CitackaVykresu* ktora = nullptr;
    drawing::diely::Dokument doc;
    Zoznam out;
    if (!s_vykrojmi) {
        doc = c.nacitaj(path);
        out = precitaj(path, *doc, citacky, ktora);
    } else {
        Zoznam automaticke;
        if (ponechat_auto) {
            doc = c.nacitaj(path);
            automaticke = precitaj(path, *doc, citacky, ktora);
        } else {
            // Only the cut-outs' records remain: a failing automatic reading
            // must not stop the user's workaround for such a drawing.
            try {
                doc = c.nacitaj(path);
                automaticke = precitaj(path, *doc, citacky, ktora);
            } catch (const drawing::ChybaZlozitosti&) {
                throw;
            } catch (const std::exception& e) {
                qWarning("spracuj: automatické čítanie zlyhalo, ostávajú výkroje: %s", e.what());
                automaticke.clear();
            }
        }
        const Zoznam z_vykrojov = c.spracuj_vykroje(path, *vykroje);
        out = c.zluc(automaticke, z_vykrojov, ponechat_auto);
    }
    // The one account of the sheet, whichever reader read it.
    static const CitackaVykresu ZIADNA{};
    if (c.ucet && doc) c.ucet(path, *doc, out, zapis, ktora ? *ktora : ZIADNA);
    return out;
}

// ---------------------------------------------------------------------------
// Finishing

Zoznam spracuj(const QString& path, const std::optional<std::vector<Vykroj>>& vykroje, bool ponechat_auto,
               const Citacky& c) {
    std::lock_guard<std::mutex> zamok(zamok_prevodu());
    Zoznam out = _spracuj(path, vykroje, ponechat_auto, c);

    // A mark's decimal digits of another script are its digits ("９０５" is
    // 905), whichever reader took it and from which text or file name: the
    // NC1 file, its header and the report row carry one mark.
    for (Vysledok& r : out) {
        r.pozicia = base::py::digits_as_ascii(r.pozicia);
        r.zrkadlo.pozicia = base::py::digits_as_ascii(r.zrkadlo.pozicia);
    }

    // A: plate outlines and discs; exclusions.
    for (Vysledok& r : out) {
        if (je_plech(r) && !r.ak.empty()) {
            if (c.obluky_v_obryse)
                for (auto& [plocha, obrys] : r.ak) obrys = c.obluky_v_obryse(obrys);
            _kotuc_rozmer(r);
        }
        if (!r.profil.isEmpty() && (je_prislusenstvo(r.profil) || (!r.kontrola.isEmpty() && je_spojovaci(r.profil)))) {
            r.kontrola = QStringList{VYRADENE + u" ("_s + base::py::strip(r.profil) + u")"_s};
            r.varovania.clear();
            r.diery.clear();
        } else if (!r.profil.isEmpty() && !r.kontrola.isEmpty() && je_rost(r.akost)) {
            r.kontrola = QStringList{VYRADENE + u" (rošt "_s + base::py::strip(r.profil) + u", materiál "_s +
                                     base::py::strip(r.akost) + u")"_s};
            r.varovania.clear();
            r.diery.clear();
        }
    }

    // A grade no reading knows, whichever reader took it: one with a figure
    // (another standard's "350W", a typo "S3S5J2" after a scale) is written
    // as given and named; a word ("STEEL") is no grade, named and left out
    // as a part whose drawing states none.
    for (Vysledok& r : out) {
        if (r.akost.isEmpty() || je_rost(r.akost) || vyradene(r) || drawing::slovnik::znama_akost(r.akost)) continue;
        if (drawing::slovnik::ma_cislicu(r.akost)) {
            pridaj_raz(r.varovania, drawing::slovnik::text_neznamej_akosti(r.akost));
        } else {
            pridaj_raz(r.varovania, drawing::slovnik::text_bez_akosti(r.akost));
            r.akost.clear();
        }
    }

    // B: what was repaired or skipped while reading the file.
    if (c.opravene) {
        const QString pozn = c.opravene(path);
        if (!pozn.isEmpty())
            for (Vysledok& r : out) r.varovania << pozn;
    }

    // C: countersink and thread texts that no reader assigned.
    if (c.zahlbenie) c.zahlbenie(path, out);

    // D: DSTV position, symmetry rules, profile notes, angle radii.
    bool hicad = false;
    for (const Vysledok& r : out)
        if (r.kod == u"L"_s && r.kontrola.isEmpty()) {
            hicad = c.je_hicad && c.je_hicad(path) && !iny_program(c, path);
            break;
        }
    for (Vysledok& r : out) {
        if (r.kontrola.isEmpty() && c.do_polohy_dstv) c.do_polohy_dstv(r);
        _pasnica_je_jedno(r);
        _strana_u_je_jedno(r);
        if (!r.profil.isEmpty()) {
            if (ma_zamenu(kluc_zameny(r.profil))) {
                r.info << u"profil „"_s + r.profil + u"\" zamenený na "_s + zamena(r.profil) +
                              u" podľa tvojho výberu (pole Profil v paneli dielu; „podľa výkresu\" zámenu zruší)"_s;
            } else if (!_tab(_dstv_name_en(r.profil).nazov)) {
                // The note of the one reading of the designation (data not
                // plain catalogue data).
                std::optional<QString> poznamka;
                try {
                    const profiles::prierez::Citanie c = profiles::prierez::citaj(r.profil);
                    if (c.prierez) poznamka = c.prierez->poznamka;
                } catch (const std::exception&) {
                }
                pridaj_raz(r.info, poznamka.value_or(QString()));
            }
        }
        if (r.kod == u"L"_s && hicad) polomer_podla_zdroja(r);
        if (!r.profil.isEmpty() && r.kod == u"L"_s && r.kontrola.isEmpty())
            pridaj_raz(r.info, poznamka_polomera(r.profil));
    }

    // E: mirrored pieces.
    if (c.rozvin) {
        out = c.rozvin(out);
    } else {
        for (Vysledok& r : out)
            if (!r.zrkadlo.empty())
                r.kontrola << u"zrkadlový kus "_s + (r.zrkadlo.pozicia.isEmpty() ? r.pozicia : r.zrkadlo.pozicia) +
                                  u": spracovanie zrkadlových kusov nie je v tejto zostave prevodníka — zrkadlový "
                                  u"kus nevznikol, urob ho ručne"_s;
    }

    // A piece weight the sheet states, whichever reader read it: held
    // against the drawn piece's (net of its cut-outs and holes, up to its
    // stock's); a weight no such piece has says the sheet states another
    // section, length or part, and the part goes to the hand naming both.
    for (Vysledok& r : out) {
        if (r.hmotnosti.empty() || !r.kontrola.isEmpty()) continue;
        const std::optional<drawing::diery::HmotnostKusa> w = drawing::diery::hmotnost_kusa(r);
        if (!w) {
            for (const drawing::diery::HmotnostVykresu& h : r.hmotnosti)
                pridaj_raz(r.varovania, h.kde + u": hmotnosť „"_s + h.text + u"“ sa neoverila — hmotnosť profilu „"_s +
                                            r.profil + u"“ na meter nie je známa; overiť"_s);
            continue;
        }
        const drawing::diery::HmotnostKusa spolu{w->netto * r.pocet, w->brutto * r.pocet};
        for (const drawing::diery::HmotnostVykresu& h : r.hmotnosti)
            if (!drawing::diery::hmotnost_sedi(h.kg, h.text, *w) &&
                !(h.aj_spolu && r.pocet > 1 && drawing::diery::hmotnost_sedi(h.kg, h.text, spolu)))
                pridaj_raz(r.kontrola, h.kde + u": hmotnosť kusa „"_s + h.text + u"“ ("_s + base::py::qfmt_g(h.kg) +
                                           u" kg) nesedí s dielom výkresu: "_s + r.profil + u" × "_s +
                                           base::py::qfmt_g(r.dlzka) + u" mm váži "_s +
                                           drawing::diery::text_hmotnosti_kusa(*w) + u" (tolerancia "_s +
                                           base::py::qfmt_g(drawing::diery::HMOTNOST_PODIEL * 100) + u" %) — ručne"_s);
    }

    // F: self-check, length disagreement, warnings, quiet risks.
    for (Vysledok& r : out) {
        if (!r.kontrola.isEmpty()) continue;
        QStringList chyby, varovania, poznamky;
        try {
            if (!c.skontroluj) throw base::Error(std::string("samokontrola nie je v tejto zostave"), "ImportError");
            Kontrola k = c.skontroluj(r, poznamky);
            chyby = k.chyby;
            varovania = k.varovania;
            for (const QString& n : poznamky) r.info << drawing::diery::SAMOKONTROLA + n;
        } catch (const std::exception& e) {
            chyby = QStringList{u"samokontrola zlyhala ("_s + druh_chyby(&e) + u")"_s};
            varovania.clear();
        } catch (...) {
            chyby = QStringList{u"samokontrola zlyhala ("_s + druh_chyby(nullptr) + u")"_s};
            varovania.clear();
        }
        for (const QString& t : chyby) r.kontrola << drawing::diery::SAMOKONTROLA + t;
        bool nesiaha = false;
        for (const QString& t : varovania) nesiaha = nesiaha || t.contains(drawing::diery::NESIAHA_PO_DLZKU);
        if ((!chyby.isEmpty() || nesiaha) && r._dl_rozpor && !r._dl_rozpor->first.isEmpty()) {
            r.kontrola.prepend(r._dl_rozpor->first);
            r.varovania.removeAll(r._dl_rozpor->second);
        }
        r.varovania.removeDuplicates();
        qsizetype n_ik = 0;
        for (const auto& [plocha, obrysy] : r.ik) n_ik += static_cast<qsizetype>(obrysy.size());
        bool uz_je = false;
        for (const QString& t : r.varovania) uz_je = uz_je || t.startsWith(drawing::diery::VNUTORNY_VYREZ);
        if (n_ik != 0 && !uz_je)
            r.varovania << TEXT_VNUTORNY_VYREZ_ZACIATOK + QString::number(n_ik) +
                               u" ks): tvar a poloha odmerané z kresby v mierke, tvar neoverený kótami — over výrez"_s;
        QStringList kolizie;
        for (const QString& t : varovania) {
            if (c.je_kolizia && c.je_kolizia(t)) kolizie << t;
            else
                r.varovania << drawing::diery::SAMOKONTROLA + t;
        }
        for (const QString& t : kolizie) r.kolizie << drawing::diery::SAMOKONTROLA + t;
        // A mark the NC1 header cannot carry as it is written (its fields
        // hold ASCII alone): a letter folded to its base ("Ž12" is written
        // "Z12") or a dash to its ASCII sign ("12–3" is written "12-3") is
        // named with both; a character that would vanish ("12Ø3" would be
        // "123", another part's mark) leaves the part to the hand.
        if (const QString a = base::nc1_header_text(r.pozicia); r.kontrola.isEmpty() && a != r.pozicia) {
            if (const base::MarkFold z = base::mark_fold(r.pozicia, a); !z.dropped.isEmpty())
                r.kontrola << u"značka „"_s + r.pozicia + u"“ obsahuje znak „"_s + z.dropped +
                                  u"“, ktorý NC1 neunesie (nesie len znaky ASCII; bez neho by značka bola „"_s + a +
                                  u"“) — ručne"_s;
            else
                r.varovania << u"značka „"_s + r.pozicia + u"“ je v hlavičke NC1 zapísaná ako „"_s + a +
                                   u"“ (NC1 nesie len znaky ASCII) — overiť označenie dielu"_s;
        }
        drawing::tiche_riziko::doplnit(r, path);
    }
    return out;
}

}  // namespace drawing::prevod
