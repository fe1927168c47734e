// The driver of a sheet of several labelled parts: a message record for an
// anchor that cannot be read from its field, every other field cut out and
// read as a drawing of its own, its records checked against the label,
// finished with the notes of how they were read and with mirrored twins,
// and the field registered for the preview.

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/rezy/pila.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/advance/advance.hpp"
#include "flat/advance/advance_detail.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/geometria_detail.hpp"
#include "flat/kresba/otocenie.hpp"
#include "flat/kresba/otocenie_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/kd.hpp"
#include "flat/plochy/mriezka.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/vlb.hpp"
#include "flat/plochy/vstupy.hpp"
#include "flat/plochy/zostavy.hpp"
#include "flat/polia/kontroly.hpp"
#include "flat/polia/kontroly_detail.hpp"
#include "flat/polia/nastavene.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"
#include "flat/stitky/stitky.hpp"
#include "flat/stitky/stitky_detail.hpp"

namespace flat::polia {

namespace py = base::py;
namespace dd = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

QString zluc_medzery(const QString& s) { return py::split(s).join(QLatin1Char(' ')); }

Vysledok sprava(const QString& poz, int pocet, const QString& text) {
    Vysledok r(poz, pocet, QString(), 0.0);
    r.zdroj = plochy::ZDROJ_PLOCHY;
    r.kontrola << text;
    return r;
}

// The texts of a document's model space: a TEXT's text, an MTEXT's plain text.
std::vector<QString> texty_modelu(const dxf::entities::Document& doc) {
    std::vector<QString> out;
    for (const dxf::entities::Entity* e : doc.modelspace().query("TEXT MTEXT"))
        out.push_back(dxf::entities::shown_text(*e));
    return out;
}

// a * b when the product fits an int.
std::optional<int> krat(long long a, long long b) {
    long long v;
    if (__builtin_mul_overflow(a, b, &v) || v > INT_MAX || v < INT_MIN) return std::nullopt;
    return int(v);
}

}  // namespace

// The angles a field states as texts ("45°", "135,5 °").
std::vector<double> _uhly_textu(const std::vector<QString>& texty) {
    static const py::Re UHOL(QString::fromUtf8(R"re(\s*(\d{1,3}(?:[.,]\d+)?)\s*°\s*)re"));
    std::vector<double> out;
    for (QString t : texty) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        const QRegularExpressionMatch m = UHOL.fullmatch(t);
        if (!m.hasMatch()) continue;
        QString c = m.captured(1);
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        if (const std::optional<double> v = py::parse_finite(c)) out.push_back(*v);
    }
    return out;
}

std::optional<std::vector<Vysledok>> _list_dielov(const QString& path, dxf::entities::Document& doc,
                                                  const plochy::Jedn& jedn, bool len_eur) {
    OdpovedPoli odp = polia_listu(path, doc, jedn);
    if (std::holds_alternative<std::monostate>(odp)) return std::nullopt;
    if (auto* zoznam = std::get_if<std::vector<Vysledok>>(&odp)) return std::move(*zoznam);
    PoliaListu& polia = std::get<PoliaListu>(odp);
    const plochy::Kotvy& kotvy = polia.kotvy;
    auto stitok = [&](const plochy::KotvaListu& k) {
        return k.popis && *k.popis >= 0 && size_t(*k.popis) < polia.texty.size() ? polia.texty[size_t(*k.popis)].text
                                                                                 : QString();
    };
    auto bez_pola = [&](const plochy::KotvaListu& k) {
        const auto it = polia.pole.find(&k);
        return it == polia.pole.end() || it->second.empty();
    };

    // Headings without a view whose bend mark points to an unfolded plate.
    for (const plochy::Kotva& k : kotvy) {
        if (polia.jednotky) break;
        if (!k->nadpis || k->druh != QLatin1String("diel") || !k->chyba.isEmpty() || !bez_pola(*k)) continue;
        k->ohyb = _znacka_ohybu(doc, kotvy, *k);
        if (k->ohyb.isEmpty()) continue;
        if (const std::optional<RozvinutyTvar> rv = _rozvinuty_tvar(doc, polia, *k)) {
            polia.drzat[k.get()] = rv->drzat;
            polia.pole[k.get()] = {rv->rozsah};
            if (!polia.hrany_k) polia.hrany_k.emplace();
            std::map<QString, int> hv = polia.hrany_vrstiev.value_or(std::map<QString, int>{});
            if (polia.vrstva_p) hv[*polia.vrstva_p] = rv->lw_h;
            (*polia.hrany_k)[k.get()] = hv;
            k->rozvinuty = rv->ohybov;
        }
    }
    const std::optional<ZrkadloListu> zrk_l = _zrkadlo_listu(polia.texty, kotvy);
    // The one scale the sheet's stamp states ("M 1:10"), read whole; none
    // where it states none, or several.
    std::optional<double> pecat;
    {
        std::set<double> mierky;
        for (const plochy::TextovyZaznam& t : polia.texty)
            if (const std::optional<base::figury::MierkaVTexte> m = base::figury::mierka_v_texte(t.text);
                m && m->slovo && m->figura.ok())
                mierky.insert(m->figura.cislo);
        if (mierky.size() == 1) pecat = *mierky.begin();
    }

    // The sheet's texts around a field's views, as far as a heading or
    // header over one of them and its line may reach, each once in the
    // sheet's order: a grid over the sheet's texts, made once.
    struct TextyListu {
        plochy::Texty tx;
        std::vector<plochy::Rozsah> body;
        std::unique_ptr<plochy::MriezkaRozsahov> m;
        double h_max = 2.5;
    };
    std::optional<TextyListu> tl;
    auto texty_okolo = [&](const plochy::KotvaListu& k, const std::function<void(plochy::TextovyZaznam)>& f) {
        if (!tl) {
            tl.emplace();
            tl->tx = plochy::zaznamy_textov(doc);
            for (const plochy::TextovyZaznam& t : tl->tx) {
                const bool kde = std::isfinite(t.x) && std::isfinite(t.y);
                tl->body.push_back(kde ? plochy::Rozsah{t.x, t.y, t.x, t.y}
                                       : plochy::Rozsah{1e300, 1e300, 1e300, 1e300});
                if (kde && t.h > 0 && std::isfinite(t.h)) tl->h_max = std::max(tl->h_max, t.h);
            }
            tl->m = std::make_unique<plochy::MriezkaRozsahov>(tl->body);
        }
        const auto it = polia.pole.find(&k);
        if (it == polia.pole.end()) return;
        const double h = tl->h_max;
        for (const plochy::Rozsah& o : it->second)
            if (!(std::isfinite(o.x0) && std::isfinite(o.y0) && std::isfinite(o.x1) && std::isfinite(o.y1))) return;
        std::set<int> dane;
        for (const plochy::Rozsah& o : it->second)
            tl->m->v_okne(o.x0 - 12 * h, o.y1 - h, o.x1 + 70 * h, o.y1 + 41 * h, [&](int i) { dane.insert(i); });
        for (int i : dane) f(tl->tx[size_t(i)]);
    };
    std::vector<Vysledok> out;
    auto kotva = [&](const plochy::KotvaListu& k) {
        const QString poz = polia.cislo + u"-"_s + k.poz;
        const QString txt = stitok(k);
        if (k.druh == QLatin1String("zvarok")) {
            out.push_back(sprava(poz, 1,
                                 u"zvarok "_s + k.poz + u" „"_s + py::splitlines(txt).value(0) +
                                     u"“ — zostava dielov, bez vlastného detailu dielu; NC1 majú jej diely "
                                     u"(krúžky s popisom profilu / plechu)"_s));
            return;
        }
        // The count of a manual record: what the heading or header states
        // (0 when it states no count of pieces); a balloon's, one piece.
        const int n_k = k.nadpis || k.advance ? k.n.value_or(0) : 1;
        const QString poz_k = k.advance ? k.poz : poz;
        const QString kto = k.advance ? u"hlavička dielu "_s + k.poz
                            : k.nadpis
                                ? u"nadpis „"_s + zluc_medzery(txt) + u"“"_s
                                : u"krúžok "_s + k.poz + u" s popisom „"_s + py::splitlines(txt).value(0) + u"“"_s;
        if (k.druh != QLatin1String("diel")) {
            if (k.advance && k.druh == QLatin1String("ine"))
                out.push_back(sprava(k.poz, n_k,
                                     u"diel "_s + k.poz + u": hlavička „"_s + k.profil.value_or(QString()) +
                                         u"“ nie je oceľový profil ani plech z tabuľky profilov (okrúhla tyč, rošt, "
                                         u"normália?) — NC1 sa z kresby nerobí, ručne"_s));
            else if (!k.chyba.isEmpty())
                out.push_back(sprava(poz_k, n_k, k.chyba));
            else if (!bez_pola(k))
                // A view under a label that names no part is still a part
                // drawn: its record says what the label lacks.
                out.push_back(
                    sprava(poz_k, n_k,
                           kto + u" neuvádza profil ani plech (napr. „Blech t=10“, „HEA200“) — diel z pohľadu "_s
                                 u"pod ním sa nečítal, ručne"_s));
            return;
        }
        if (!k.chyba.isEmpty() && k.ohyb.isEmpty()) {
            out.push_back(sprava(poz_k, n_k, k.chyba));
            return;
        }
        if (polia.jednotky) {
            out.push_back(sprava(poz_k, n_k,
                                 kto + u": list dielov nie je kreslený v mm ("_s + *polia.jednotky +
                                     u") — polia dielov sa delia len na liste v mm, rozmery dielu by sa nedali overiť; "
                                     u"diel ručne"_s));
            return;
        }
        if (!k.chyba.isEmpty() || bez_pola(k)) {
            QString m;
            if (!k.ohyb.isEmpty())
                m = u"nadpis „"_s + zluc_medzery(txt) + u"“: ohýbaný plech (značka „"_s + k.ohyb +
                    u"“) — rozvinutý tvar s čiarou ohybu sa v poli nenašiel, ručne"_s;
            else if (k.nadpis)
                m = u"nadpis „"_s + zluc_medzery(txt) + u"“ nemá pod sebou pohľad dielu — ručne"_s;
            else
                m = u"krúžok "_s + k.poz + u" s popisom „"_s + py::splitlines(txt).value(0) +
                    u"“ nemá pod sebou pohľad dielu — ručne"_s;
            out.push_back(sprava(poz_k, n_k, m));
            return;
        }

        // The field read as a drawing of its own.
        std::unique_ptr<dxf::entities::Document> doc_c = _vyrez_pola(path, polia, k);
        double mierka_p = 1.0;
        bool mierka_listu = false;  // a field without dimension objects read at the sheet's 1:1
        double narov = 0.0;
        QString prof_k, prof_pozn;
        std::optional<QString> profil_pola;
        std::vector<Vysledok> rs;
        {
            std::optional<Nastavene> stitok_m;
            if (k.advance) {
                stitok_m.emplace(*doc_c, dd::VLB_MIERKA_STITKU, k.mierka.value_or(0.0));
            } else {
                mierka_p = do_mierky_1_1(*doc_c);
                if (mierka_p != 1.0) doc_c->set_attr(dd::VLB_MIERKA, 1.0);
                else if (polia.mierka_listu == 1.0 && doc_c->modelspace().query("DIMENSION").empty())
                    doc_c->set_attr(dd::VLB_MIERKA_LISTU, 1.0), mierka_listu = true;
            }
            narov = kresba::narovnaj(*doc_c);
            // The sheet's texts for the field's views its reading passes
            // over (another part's heading over one stands outside the
            // field), where the field keeps the sheet's coordinates.
            if (narov == 0.0) {
                plochy::ListPola lp;
                lp.znacka = k.poz;
                for (const plochy::Kotva& ina : kotvy)
                    if (!lp.znacky_listu.contains(ina->poz)) lp.znacky_listu << ina->poz;
                texty_okolo(k, [&](plochy::TextovyZaznam t) {
                    t.x *= mierka_p, t.y *= mierka_p, t.h *= mierka_p;
                    lp.texty.push_back(std::move(t));
                });
                doc_c->set_attr(plochy::VLB_LIST_POLA, std::move(lp));
            }
            if (k.rozvinuty && *k.rozvinuty != 0) doc_c->set_attr(dd::VLB_OHYB, true);
            if (k.nadpis) std::tie(prof_k, prof_pozn) = stitky::_profil_z_kresby(*doc_c, txt);
            if (!prof_k.isEmpty()) profil_pola = prof_k;
            else if (k.advance)
                profil_pola = advance::_profil_advance(k.profil.value_or(QString()));
            if (profil_pola) doc_c->set_attr(dd::VLB_PROFIL, *profil_pola);
            std::optional<drawing::rezy::UhlyTextRozsah> uhly;
            if (k.advance) uhly.emplace(_uhly_textu(texty_modelu(*doc_c)));
            rs = plochy::vstupy().spracuj_otoc(path, *doc_c, jedn, len_eur);
        }
        // The views of other parts the field's reading passed over are
        // records of their own, named as the sheet names its parts.
        std::vector<Vysledok> navyse;
        for (auto it = rs.begin(); it != rs.end();)
            if (je_zaznam_nepouziteho_pohladu(*it)) {
                navyse.push_back(std::move(*it));
                it = rs.erase(it);
            } else {
                ++it;
            }
        bool vlastny_prejdeny = false;  // the view under this anchor was passed over
        for (Vysledok& z : navyse) {
            const qsizetype p = z.pozicia.lastIndexOf(u"-pohľad"_s);
            if (p >= 0) {
                z.pozicia = (k.advance ? k.poz : poz) + z.pozicia.mid(p);
                continue;
            }
            vlastny_prejdeny = vlastny_prejdeny || z.pozicia == k.poz;
            if (!k.advance) z.pozicia = polia.cislo + u"-"_s + z.pozicia;
        }

        if (k.advance) {
            std::vector<QString> zav_;
            QStringList texty_pola;
            for (const QString& t : texty_modelu(*doc_c)) {
                if (drawing::prevod::ZAVIT_TEXT().match(t).hasMatch() ||
                    drawing::prevod::ZAHLBENIE_TEXT().match(t).hasMatch()) {
                    const QString z = zluc_medzery(t);
                    if (std::find(zav_.begin(), zav_.end(), z) == zav_.end()) zav_.push_back(z);
                }
                texty_pola << t;
            }
            const std::vector<double> hod_ = _hodnoty_pola(texty_pola, k.poz);
            for (Vysledok& r : rs) {
                advance::_proti_hlavicke_advance(r, k.profil.value_or(QString()));
                _kontrola_dlzky_pola(r, hod_);
                _poznamka_zavitu(r, zav_);
                if (k.n) {
                    r.pocet = *k.n;
                    if (*k.n < 1)
                        r.kontrola << u"hlavička dielu "_s + k.poz + u": počet kusov "_s + QString::number(*k.n) +
                                          u" nie je kladný — ručne"_s;
                }
                const QString akost = k.akost.value_or(QString());
                if (!akost.isEmpty()) r.akost = akost;
                r.varovania.removeIf([&](const QString& v) {
                    return v.contains(u"počet kusov"_s) || v.contains(u"počtov kusov"_s) ||
                           (!akost.isEmpty() && v.contains(u"akosť"_s));
                });
            }
        }

        std::set<double> elipsy;
        for (const dxf::entities::Entity* e : doc_c->modelspace().query("ELLIPSE")) {
            if (!plochy::je_hrana(*e)) continue;
            double pomer = e->dxf().get_double("ratio", 1.0);
            if (pomer == 0.0 || !std::isfinite(pomer)) pomer = 1.0;
            if (0.9 < pomer && pomer < 0.999) elipsy.insert(py::round(pomer, 4));
        }

        const size_t pohladov = polia.pole.count(&k) ? polia.pole.at(&k).size() : 0;
        for (Vysledok& r : rs) {
            if (!prof_pozn.isEmpty()) r.varovania.prepend(prof_pozn);
            if (k.rozvinuty && *k.rozvinuty != 0)
                r.varovania.prepend(u"ohýbaný plech (značka „"_s + k.ohyb + u"“): NC1 = rozvinutý tvar z výkresu ("_s +
                                    QString::number(*k.rozvinuty) + u" "_s +
                                    (*k.rozvinuty == 1 ? u"čiara"_s : u"čiary"_s) +
                                    u" ohybu, pásmo ohybu nie je hrana), bez KA ako Tekla — ohnúť podľa výkresu"_s);
            if (k.nadpis) advance::_proti_nadpisu(r, txt);
            if (!elipsy.empty())
                r.kontrola.prepend(u"kružnice pohľadu kreslené ako elipsy (pomer osí "_s + py::qfmt_g(*elipsy.begin()) +
                                   u") — pohľad nie je v skutočnej veľkosti (premietnutý šikmý diel?), rozmery z neho "
                                   u"neplatia — ručne"_s);
            r.pozicia = k.advance ? k.poz : poz;
            r.info << u"list "_s + polia.stem + u": diel "_s + k.poz + u" — jeho pole listu ("_s +
                          (k.nadpis ? u"nadpis „Pos. …“"_s : u"krúžok s popisom"_s) + u" vľavo hore, "_s +
                          QString::number(qulonglong(pohladov)) + u" pohľadov) čítané ako samostatný výkres"_s;
            if (mierka_p != 1.0)
                r.info << u"pole listu v mierke 1 : "_s + py::qfmt_g(mierka_p) +
                              u" (z kót) — čítané v skutočnej veľkosti"_s;
            if (mierka_listu) r.info << u"pole listu bez kót — čítané v mierke 1 : 1, ako ju udávajú kóty listu"_s;
            // A field its dimensions show at another scale than the stamp
            // states, as a single drawing's stamp against its dimensions.
            if (pecat && mierka_p != 1.0)
                if (const std::optional<plochy::PeciatkaProtiKotam> p =
                        plochy::pecat_proti_kotam(*pecat, mierka_p, false))
                    (p->zoznam == plochy::PeciatkaProtiKotam::Zoznam::kontrola ? r.kontrola : r.varovania) << p->text;
            if (narov != 0.0)
                r.info << u"diel pootočený o "_s + py::qfmt_f(narov, 4) + u"° (kóty aj hrany) — narovnaný"_s;
            if (k.zrkadlo) {
                const plochy::ZrkadloKotvy& zr = *k.zrkadlo;
                r.zrkadlo.pozicia = zr.poz ? polia.cislo + u"-"_s + *zr.poz : poz + u"-Z"_s;
                r.zrkadlo.pocet = zr.pocet;
                r.zrkadlo.z_poctu = zr.z_poctu;
                r.zrkadlo.dovod =
                    u"popis „spiegelbildlich“ "_s +
                    (zr.poz ? u"s vlastným krúžkom "_s + *zr.poz : u"bez vlastného krúžku (pozícia s príponou -Z)"_s);
            } else if (zrk_l && !zrk_l->chyba.isEmpty()) {
                // A count of the sheet's notes that is no count: neither the
                // multiplication nor the twin is made.
                r.kontrola << u"zostava listu: "_s + zrk_l->chyba + u" — zrkadlový kus nevznikol, ručne"_s;
            } else if (zrk_l) {
                // Counts that would overflow are no realistic sheet: neither
                // the multiplication nor the twin is made, and the part says
                // so. A sheet made as drawn fewer than once asks the same.
                std::optional<int> pocet = r.pocet;
                if (zrk_l->pocet_wie < 1)
                    r.kontrola << u"zostava listu "_s + QString::number(zrk_l->pocet_wie) +
                                      u"× ako nakreslená („wie gezeichnet“) — počet kusov nie je kladný, ručne"_s;
                else if (zrk_l->pocet_wie != 1)
                    pocet = krat(r.pocet, zrk_l->pocet_wie);
                const std::optional<int> zr_pocet =
                    pocet ? krat(*pocet / std::max<long long>(1, zrk_l->pocet_wie), zrk_l->pocet) : std::nullopt;
                if (!pocet || !zr_pocet)
                    r.kontrola << u"zostava listu "_s + QString::number(zrk_l->pocet_wie) + u"× ako nakreslená a "_s +
                                      QString::number(zrk_l->pocet) + u"× zrkadlovo — počet kusov "_s +
                                      QString::number(r.pocet) +
                                      u" sa nimi nedá vynásobiť, zrkadlový kus nevznikol — ručne"_s;
                if (pocet && zr_pocet) {
                    if (zrk_l->pocet_wie > 1) {
                        r.info << u"zostava listu "_s + QString::number(zrk_l->pocet_wie) +
                                      u"× ako nakreslená — počet "_s + QString::number(r.pocet) + u" × "_s +
                                      QString::number(zrk_l->pocet_wie);
                        r.pocet = *pocet;
                    }
                    r.zrkadlo.pozicia = !zrk_l->cislo.isEmpty() ? zrk_l->cislo + u"-"_s + k.poz : poz + u"-Z"_s;
                    r.zrkadlo.pocet = *zr_pocet;
                    r.zrkadlo.dovod = u"zostava listu aj zrkadlovo („spiegelbildlich“"_s +
                                      (!zrk_l->cislo.isEmpty() ? u", zostava "_s + zrk_l->cislo + u")"_s : u")"_s);
                }
            }
        }
        if (vlastny_prejdeny)
            for (Vysledok& r : rs)
                r.kontrola << kto + u": pohľad pod ním čítanie poľa nepoužilo a diel určil iný pohľad — ručne"_s;
        // A part its field's reading could not take names the heading, header
        // or balloon over it first (unless an error names it already): the
        // manual work starts from that text.
        const QString citat = u"„"_s +
                              (k.advance  ? k.profil.value_or(QString())
                               : k.nadpis ? zluc_medzery(txt)
                                          : py::splitlines(txt).value(0)) +
                              u"“"_s;
        for (Vysledok& r : rs)
            if (!r.kontrola.isEmpty() && std::none_of(r.kontrola.begin(), r.kontrola.end(), [&](const QString& t) {
                    return t.contains(citat) || t.startsWith(kto);
                }))
                r.kontrola.prepend(kto + (k.advance ? u" "_s + citat : QString()) +
                                   u": diel z pohľadu pod ním sa neprečítal — ručne"_s);
        out.insert(out.end(), rs.begin(), rs.end());
        for (Vysledok& z : navyse) out.push_back(std::move(z));

        // The field for the preview, as it was read.
        try {
            const dd::Kluc kl = dd::kluc(path);
            plochy::PoleKresby pole;
            if (const auto d = polia.drzat.find(&k); d != polia.drzat.end()) pole.drzat = d->second;
            pole.hrana_lw = polia.hrana_lw;
            pole.jedn = jedn;
            pole.hrany_vrstiev = polia.hrany_vrstiev;
            if (polia.hrany_k)
                if (const auto it = polia.hrany_k->find(&k); it != polia.hrany_k->end())
                    pole.hrany_vrstiev = it->second;
            pole.mierka_pola = mierka_p;
            pole.bez_hrubok = polia.bez_hrubok;
            pole.bez_hrubok_listu = polia.bez_hrubok_listu;
            pole.mierka_listu = mierka_listu;
            pole.profil = profil_pola;
            pole.ohyb = k.rozvinuty && *k.rozvinuty != 0;
            if (k.advance) pole.mierka_stitku = k.mierka.value_or(0.0);
            for (const Vysledok& r : rs) {
                plochy::POLIA_KRESBA().set(kl, r.pozicia, pole);
                if (!r.zrkadlo.empty()) plochy::POLIA_KRESBA().set(kl, r.zrkadlo.pozicia, pole);
            }
        } catch (const base::IOError&) {
            // the file cannot be examined any more: the field stays unregistered
        }
    };
    // The region of the sheet each record was read from: its field's views
    // (a field without views holds nothing of the drawing).
    std::vector<std::optional<plochy::Rozsah>> oblasti;
    std::vector<std::vector<QString>> kruzky;  // the balloons and field texts each record was read by
    for (const plochy::Kotva& kp : kotvy) {
        const size_t od = out.size();
        kotva(*kp);
        // The balloons it was read by and the texts of its field (its
        // heading, what stands by it). A mark written alone is the field's
        // only where it is the mark the field was read by (its cell's, its
        // records'): another one in the field is a part's mark the reading
        // did not take, left to the account.
        const auto vlastna_znacka = [&](const QString& t) {
            if (t == py::strip(kp->poz)) return true;
            for (size_t j = od; j < out.size(); ++j)
                for (const QString& z : {py::strip(out[j].pozicia), py::strip(out[j].zrkadlo.pozicia)})
                    if (!z.isEmpty() && (z == t || z.endsWith(u"-"_s + t))) return true;
            return false;
        };
        std::vector<QString> kotvy_zaznamu(kp->krouzky.begin(), kp->krouzky.end());
        if (const auto it = polia.drzat.find(kp.get()); it != polia.drzat.end())
            for (const QString& h : it->second)
                if (const dxf::entities::Entity* e = doc.entitydb().get(h);
                    e && (e->type() == dxf::entities::TypeId::Text || e->type() == dxf::entities::TypeId::MText)) {
                    const QString t = py::strip(dxf::entities::shown_text(*e));
                    if (!plochy::len_znacka(t) || vlastna_znacka(t)) kotvy_zaznamu.push_back(h);
                }
        kruzky.resize(out.size(), kotvy_zaznamu);
        plochy::Rozsah o{INFINITY, INFINITY, -INFINITY, -INFINITY};
        if (const auto it = polia.pole.find(kp.get()); it != polia.pole.end())
            for (const plochy::Rozsah& r : it->second)
                o = plochy::Rozsah{std::min(o.x0, r.x0), std::min(o.y0, r.y0), std::max(o.x1, r.x1),
                                   std::max(o.y1, r.y1)};
        oblasti.resize(od);
        oblasti.resize(out.size(), o);
    }
    // A view in no anchor's field is a part drawn without its label: never
    // lost without a word.
    // One under a heading no anchor is (a mark in another form than the
    // sheet's headings) is that mark's part, none of the sheet read: a row
    // of its mark, of no count (a heading that states its count in the
    // sheet's form is an anchor).
    int n = 0;
    for (size_t i = 0; i < polia.bez_pola.size(); ++i) {
        const plochy::Rozsah& v = polia.bez_pola[i];
        const QString nadpis = i < polia.bez_pola_nadpis.size() ? polia.bez_pola_nadpis[i] : QString();
        auto c = [](double x) { return py::qfmt_g(py::round(x, 1)); };
        const QString kde =
            u"(v kresbe x "_s + c(v.x0) + u"…"_s + c(v.x1) + u", y "_s + c(v.y0) + u"…"_s + c(v.y1) + u")"_s;
        const QString znacka = py::strip(plochy::NADPIS_DIELU_RE().match(nadpis).captured(1));
        const bool kotvy_znacka = std::any_of(kotvy.begin(), kotvy.end(),
                                              [&](const plochy::Kotva& k) { return py::strip(k->poz) == znacka; });
        if (nadpis.isEmpty() || znacka.isEmpty()) {
            out.push_back(
                sprava(polia.cislo + u"-pohľad"_s + QString::number(++n), 1,
                       u"pohľad bez nadpisu ani krúžku dielu "_s + kde + u" — diel sa z neho nečítal, ručne"_s));
        } else {
            out.push_back(sprava(polia.cislo + u"-"_s + (kotvy_znacka ? u"pohľad"_s + QString::number(++n) : znacka), 0,
                                 u"nadpis „"_s + nadpis + u"“ nad pohľadom "_s + kde +
                                     u" čítanie listu nevzalo za nadpis dielu — pohľad nie je žiadneho prečítaného "
                                     u"dielu, diel z neho sa nečítal, ručne"_s));
        }
        oblasti.push_back(v);
    }
    kresba::_oznam_vynechane(out, oblasti, polia.vynechane);
    // A sheet of headings with its own parts table: every row held against
    // its heading's part (a balloon's or a header's sheet lists parts drawn
    // elsewhere too).
    if (const auto s = plochy::susedia();
        !polia.jednotky && s->riadky_tabuliek && s->proti_tabulke_nadpisov && !kotvy.empty() &&
        std::all_of(kotvy.begin(), kotvy.end(), [](const plochy::Kotva& k) { return k->nadpis && !k->advance; })) {
        const size_t pred = out.size();
        s->proti_tabulke_nadpisov(out, s->riadky_tabuliek(doc, path), polia.cislo + u"-"_s);
        oblasti.resize(pred);
        oblasti.resize(out.size());
    }
    // For the account of the sheet: a record its reading did not note was
    // read from its field; on a sheet not drawn in millimetres no field was
    // cut out, and each record answers for the whole sheet.
    for (size_t i = 0; i < out.size(); ++i) {
        if (polia.jednotky) plochy::cely_list(out[i]);
        else if (i < oblasti.size() && oblasti[i] && std::isfinite(oblasti[i]->x0))
            plochy::poznac_ucet(out[i], {}, 0.0, {*oblasti[i]});
        if (i < kruzky.size() && !kruzky[i].empty()) plochy::pridaj_do_uctu(out[i], kruzky[i]);
    }
    return out;
}

}  // namespace flat::polia
