#include "flat/spracuj.hpp"
#include "flat/spracuj_detail.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include <QFileInfo>

#include "base/figury.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/textlayout.hpp"
#include "dxf/tools/transform.hpp"
#include "flat/advance/zostava.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/geometria_detail.hpp"
#include "flat/kresba/hlavicka.hpp"
#include "flat/plochy/bloky.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/kiblo.hpp"
#include "flat/plochy/kiblo_detail.hpp"
#include "flat/kresba/otocenie.hpp"
#include "flat/kresba/otocenie_detail.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/plochy/zostavy.hpp"
#include "flat/plochy/zostavy_detail.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"
#include "flat/polia/polia.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/vlb.hpp"
#include "flat/zrkadlo.hpp"

namespace flat {

namespace {

namespace dd = drawing::diely;
using namespace Qt::StringLiterals;

// The note of a sheet whose layout's labels were read in its model space.
constexpr std::string_view VLB_STITKY_ROZLOZENIA = "_vlb_stitky_rozlozenia";

// The European re-reads of one outer reading, by path.
thread_local std::unordered_map<QString, std::vector<drawing::diery::Vysledok>>* europske = nullptr;

class PamatEuropskych {
public:
    PamatEuropskych() : vlastna_(europske == nullptr) {
        if (vlastna_) europske = &mapa_;
    }
    ~PamatEuropskych() {
        if (vlastna_) europske = nullptr;
    }
    PamatEuropskych(const PamatEuropskych&) = delete;
    PamatEuropskych& operator=(const PamatEuropskych&) = delete;

private:
    bool vlastna_;
    std::unordered_map<QString, std::vector<drawing::diery::Vysledok>> mapa_;
};

// The drawing read: `jednotka` gets the millimetres of a drawing unit.
std::vector<drawing::diery::Vysledok> spracuj_vykres(const QString& path, dd::Dokument doc, bool len_europske,
                                                     double& jednotka);

// The records of a drawing whose size the reader had to guess at: a header
// naming no units it knows, a block placed at a scale of 0 (read at another
// scale by the explosion). Each record names the guess; one whose length
// rests on the drawn geometry alone, confirmed by no dimension, is a manual
// fix, and a manual record's first error is the guess. Blocks placed
// mirrored are named on every record as well.
std::vector<drawing::diery::Vysledok> s_odhadom(std::vector<drawing::diery::Vysledok> rs, dxf::entities::Document& doc,
                                                double jednotka) {
    QStringList odhady;
    const long long ins = doc.header().has("$INSUNITS") ? dxf::tags::to_int(doc.header().get("$INSUNITS"), 0) : 0;
    // A unit the converter has no millimetres for: whatever the drawing was
    // read as, its sizes are a guess, and no part is written from it.
    QString neznama;
    if (ins != 0 && !(ins >= 0 && ins <= 1000 && plochy::JEDNOTKY_MM().count(int(ins)))) {
        const QString symbol = doc.units_symbol();
        const QString kod = u"$INSUNITS = "_s + QString::number(ins);
        neznama = u"jednotky výkresu: "_s + (symbol == kod ? kod : symbol + u" ("_s + kod + u")"_s) +
                  u" nie je jednotka, ktorú prevodník pozná — rozmery čítané "_s +
                  (jednotka == 1.0 ? u"ako v mm"_s : u"prepočtom × "_s + base::py::qfmt_g(jednotka) + u" na mm"_s);
        odhady << neznama;
    }
    if (const std::optional<QString> b = plochy::vlb_text(doc, dd::VLB_NULOVA_MIERKA); b && !b->isEmpty()) odhady << *b;
    // A block placed mirrored is read as drawn: said on every part.
    if (const std::optional<QString> z = plochy::vlb_text(doc, dd::VLB_ZRKADLOVY_BLOK); z && !z->isEmpty())
        for (drawing::diery::Vysledok& r : rs) {
            const QString v = *z + drawing::prevod::ZRKADLOVY_BLOK_KONIEC;
            if (!r.varovania.contains(v)) r.varovania << v;
        }
    // A block placed at factors of two sizes holds its part stretched: its
    // sizes and holes are none of the piece's. The parts read from its
    // drawing say so; a part read from the rest of the sheet is none of its
    // (a record that does not say what it was read from, or answers for the
    // whole sheet, may be any).
    if (const std::optional<QString> n = plochy::vlb_text(doc, dd::VLB_NEROVNA_MIERKA); n && !n->isEmpty()) {
        const dd::NerovneVlozenia& vlozenia = dd::nerovne_vlozenia(doc);
        std::unordered_map<QString, size_t> vlozenie;  // a handle of a stretched placement's drawing: which
        for (size_t i = 0; i < vlozenia.size(); ++i)
            for (const QString& h : vlozenia[i].prvky) vlozenie.emplace(h, i);
        for (drawing::diery::Vysledok& r : rs) {
            QStringList ktore;
            const std::shared_ptr<const drawing::diery::UcetDielu> u = r._ucet.v;
            if (u && !u->cely_list && !vlozenia.empty()) {
                std::vector<plochy::Rozsah> o;
                for (const std::array<double, 4>& b : u->oblasti) o.push_back({b[0], b[1], b[2], b[3]});
                const std::vector<QString> prvky =
                    o.empty() ? std::vector<QString>{} : plochy::prvky_v_oblastiach(doc, o);
                for (const std::vector<QString>* hs : {&u->prvky, &u->bloky, &prvky})
                    for (const QString& h : *hs)
                        if (const auto it = vlozenie.find(h);
                            it != vlozenie.end() && !ktore.contains(vlozenia[it->second].text))
                            ktore << vlozenia[it->second].text;
                if (ktore.isEmpty() && (!u->prvky.empty() || !u->bloky.empty() || !prvky.empty())) continue;
            }
            const QString k = (ktore.isEmpty() ? *n : ktore.join(u"; "_s)) +
                              u" — diel je v kresbe natiahnutý (kružnice ako elipsy), rozmery a diery ručne"_s;
            if (!r.kontrola.contains(k)) r.kontrola << k;
        }
    }
    if (odhady.isEmpty()) return rs;
    const QString odhad = odhady.join(u"; "_s);
    const QString varovanie = odhad + u" — overiť rozmery dielu"_s;
    const QString chyba = u"dĺžka dielu je len z kresby, ktorej mierka je odhad ("_s + odhad + u") — ručne"_s;
    for (drawing::diery::Vysledok& r : rs) {
        if (!r.varovania.contains(varovanie)) r.varovania << varovanie;
        if (!r.kontrola.contains(chyba) && std::any_of(r.varovania.begin(), r.varovania.end(), [](const QString& v) {
                return v.startsWith(u"dĺžka len z kresby"_s);
            }))
            r.kontrola << chyba;
        // A manual part of a drawing read at a guessed size says so first:
        // its other errors may come of the guess.
        if (!r.kontrola.isEmpty() && !r.kontrola.front().contains(odhad)) {
            if (r.kontrola.removeAll(chyba) > 0) r.kontrola.prepend(chyba);
            else
                r.kontrola.prepend(u"rozmery dielu sú z kresby v odhadnutej mierke ("_s + odhad + u")"_s);
        }
        if (!neznama.isEmpty() && r.kontrola.isEmpty()) r.kontrola << neznama + u" — diel ručne"_s;
    }
    return rs;
}

}  // namespace

std::vector<drawing::diery::Vysledok> spracuj(const QString& path, bool len_europske) {
    PamatEuropskych pamat;
    dd::Dokument doc = dd::nacitaj(path);
    std::lock_guard<std::recursive_mutex> zamok(dd::zamok_dokumentu(*doc));
    // A sheet whose texts all read turned or mirrored is read in their
    // frame; mirrored, its parts are then the mirror of what was read, as
    // the sheet shows them.
    const std::optional<plochy::RamecTextov> ramec = kresba::otoc_podla_textov(*doc, path);
    double jednotka = 1.0;
    std::vector<drawing::diery::Vysledok> rs = spracuj_vykres(path, doc, len_europske, jednotka);
    if (ramec)
        for (drawing::diery::Vysledok& r : rs) {
            if (ramec->zrkadlo) r = zrkadlo::zrkadli(r);
            r.info << kresba::text_ramca(*ramec);
        }
    if (const std::optional<QString> z = plochy::vlb_text(*doc, VLB_STITKY_ROZLOZENIA); z && !z->isEmpty())
        for (drawing::diery::Vysledok& r : rs) r.info << *z;
    return s_odhadom(std::move(rs), *doc, jednotka);
}

namespace {

std::vector<drawing::diery::Vysledok> spracuj_vykres(const QString& path, dd::Dokument doc, bool len_europske,
                                                     double& jednotka) {
    const auto s = plochy::susedia();
    if (!len_europske && s->advance_zostava) {
        std::vector<drawing::diery::Vysledok> zo = s->advance_zostava(path, *doc);
        if (!zo.empty()) return zo;
    }
    // The sheet's header as a whole, for its units and its assembly: the
    // texts it reads are taken by the reader of the sheet's parts, which
    // notes what it takes (a label sheet's count text that no label reads is
    // no figure of this reading).
    const plochy::Hlavicka hl = [&] {
        const base::figury::BezZapisu len_pre_list;
        return kresba::hlavicka(*doc, path);
    }();

    // Units, then oversized text (only for a drawing in millimetres); each
    // may hand on a converted copy.
    QString pozn_jedn;
    if (s->jednotka) std::tie(jednotka, pozn_jedn, doc) = s->jednotka(doc, path, hl.profil.value_or(QString()));
    if (jednotka == 1.0 && s->velke_pismo) {
        QString pozn_p;
        std::tie(doc, pozn_p) = s->velke_pismo(doc, path);
        QStringList poznamky;
        for (const QString& p : {pozn_jedn, pozn_p})
            if (!p.isEmpty()) poznamky << p;
        pozn_jedn = poznamky.join(u"; "_s);
    }
    std::lock_guard<std::recursive_mutex> zamok_kopie(dd::zamok_dokumentu(*doc));
    const plochy::Jedn jedn{jednotka, pozn_jedn.isEmpty() ? std::nullopt : std::optional<QString>(pozn_jedn)};

    // A reading that does not take the sheet (it is no sheet of fields, no
    // assembly) took none of its texts: what it noted is forgotten.
    base::figury::Zapis* zapis = base::figury::Zapis::tento();
    const qsizetype zapisanych = zapis ? zapis->size() : 0;
    if (s->list_dielov)
        if (std::optional<std::vector<drawing::diery::Vysledok>> lst = s->list_dielov(path, *doc, jedn, len_europske))
            return *lst;
    if (std::optional<std::vector<drawing::diery::Vysledok>> zost = plochy::_zostava_s_kusovnikom(path, *doc, hl))
        return *zost;
    if (zapis) zapis->vrat(zapisanych);
    const double narov = kresba::narovnaj(*doc);
    std::vector<drawing::diery::Vysledok> rs = spracuj_otoc(path, *doc, jedn, len_europske);
    if (narov != 0.0)
        for (drawing::diery::Vysledok& r : rs) r.info << kresba::text_narovnany(narov);
    return plochy::_over_tabulku_kiblo(std::move(rs), hl);
}

}  // namespace

std::vector<drawing::diery::Vysledok> spracuj_otoc(const QString& path, dxf::entities::Document& doc,
                                                   const plochy::Jedn& jedn, bool len_eur) {
    const bool otoceny = kresba::otoc_zvisly(doc, jedn.mm);
    std::vector<drawing::diery::Vysledok> rs = _spracuj(path, doc, jedn, len_eur);
    if (otoceny)
        for (drawing::diery::Vysledok& r : rs) r.info << kresba::TEXT_OTOCENY;
    return rs;
}

std::vector<drawing::diery::Vysledok> _spracuj(const QString& path, dxf::entities::Document& doc,
                                               const plochy::Jedn& jedn, bool len_eur) {
    const auto s = plochy::susedia();
    const plochy::Texty texty = plochy::zaznamy_textov(doc);
    if (s->stitky_plechov) {
        const std::vector<std::any> stitky = s->stitky_plechov(texty);
        if (plochy::list_stitkov(texty, stitky.size())) {
            if (s->list_plechov) return s->list_plechov(path, doc, texty, stitky, jedn, len_eur);
            drawing::diery::Vysledok r(QFileInfo(path).completeBaseName(), 1, QString(), 0.0);
            r.zdroj = plochy::ZDROJ_PLOCHY;
            r.kontrola << drawing::prevod::text_chyba_citacky(u"list štítkov plechov a profilov"_s);
            return {r};
        }
    }
    if (!plochy::_nadpis_designation(texty)) {
        std::vector<plochy::Popiska> popisky;
        int profilov = 0;
        for (const plochy::TextovyZaznam& t : texty) {
            if (const std::optional<QString> p = base::py::grupa(plochy::POZ_RE().match(t.text), 1))
                popisky.push_back({*p, t.x, t.y});
            if (plochy::_profil_v_texte(t.text)) ++profilov;
        }
        const QStringList poz = plochy::_rozne_pozicie(popisky);
        if (poz.size() >= 2 && profilov >= 2) {
            std::variant<std::vector<plochy::CastListu>, QString> casti =
                u"čítačka rozdelenia listu nie je v tejto zostave prevodníka"_s;
            if (s->casti_listu) {
                std::vector<std::pair<QString, plochy::Bod>> body;
                for (const plochy::Popiska& p : popisky) body.push_back({p.pozicia, plochy::Bod{p.x, p.y}});
                casti = s->casti_listu(doc, texty, body, jedn.mm);
            }
            if (const auto* zoznam = std::get_if<std::vector<plochy::CastListu>>(&casti)) {
                QStringList s_profilom;
                for (const plochy::CastListu& c : *zoznam)
                    if (!kresba::hlavicka(doc, path, c.texty).profil.value_or(QString()).isEmpty())
                        s_profilom << c.pozicia;
                if (s_profilom.size() < qsizetype(zoznam->size()))
                    casti = plochy::_dovod_bez_profilu(*zoznam, s_profilom);
            }
            if (const QString* dovod = std::get_if<QString>(&casti)) {
                std::vector<drawing::diery::Vysledok> out;
                for (const QString& p : poz) {
                    drawing::diery::Vysledok r(p, 1, QString(), 0.0);
                    r.zdroj = plochy::ZDROJ_PLOCHY;
                    r.kontrola << plochy::text_rozdelenie_nejednoznacne(poz, *dovod);
                    out.push_back(std::move(r));
                }
                return out;
            }
            const std::vector<plochy::CastListu>& zoznam = std::get<std::vector<plochy::CastListu>>(casti);
            std::vector<drawing::diery::Vysledok> out;
            std::vector<std::optional<plochy::Rozsah>> oblasti;  // each record's views
            for (const plochy::CastListu& c : zoznam) {
                std::vector<drawing::diery::Vysledok> rs = _diel(path, doc, c.texty, c.pohlady, jedn, len_eur);
                plochy::Rozsah o{INFINITY, INFINITY, -INFINITY, -INFINITY};
                for (const plochy::Prvky& p : c.pohlady)
                    if (!p.empty()) {
                        const plochy::Rozsah r = kresba::rozsah_prvkov(p);
                        o = plochy::Rozsah{std::min(o.x0, r.x0), std::min(o.y0, r.y0), std::max(o.x1, r.x1),
                                           std::max(o.y1, r.y1)};
                    }
                for (drawing::diery::Vysledok& r : rs) {
                    r.info << u"list s "_s + QString::number(zoznam.size()) + u" dielmi — diel "_s + c.pozicia +
                                  u" z vlastných pohľadov a popisu"_s;
                    out.push_back(std::move(r));
                    oblasti.push_back(o);
                }
            }
            kresba::_oznam_vynechane(out, oblasti, kresba::_vynechane_prvky(doc));
            return out;
        }
    }
    return _diel(path, doc, texty, std::nullopt, jedn, len_eur);
}

std::vector<drawing::diery::Vysledok> _spracuj_europsky(const QString& path) {
    if (europske)
        if (auto it = europske->find(path); it != europske->end()) return it->second;
    std::vector<drawing::diery::Vysledok> rs = spracuj(path, true);
    if (europske) europske->insert_or_assign(path, rs);
    return rs;
}

namespace {

// A label sheet in model space whose layout holds labels of its own (a
// label, its mark and scale line over its view, drawn on the paper): a label
// states its sizes and the scale of its view itself, so the layout's labels
// are labels of the sheet. Its drawing is carried into the model space beside
// the model's, clear of it, and read with it; the layout is stamped as read
// there (drawing::diely::VLB_ROZLOZENIE). Only one layout is carried so, the
// one with the most labels.
void stitky_z_rozlozenia(dxf::entities::Document& doc) {
    if (doc.has_attr(dd::VLB_ROZLOZENIE) || doc.has_attr(dd::VLB_ROZLOZENIE_TEXTY)) return;
    const auto s = plochy::susedia();
    if (!s->stitky_plechov) return;
    const plochy::Texty texty = plochy::zaznamy_textov(doc);
    if (!plochy::list_stitkov(texty, s->stitky_plechov(texty).size())) return;
    dxf::entities::Layout* naj = nullptr;
    size_t najviac = 0;
    for (dxf::entities::Layout* l : doc.layouts()) {
        if (!l || l->name() == QLatin1String("Model")) continue;
        plochy::Texty t;
        for (const dxf::entities::Entity* e : *l) {
            if (!e || (e->type() != dxf::entities::TypeId::Text && e->type() != dxf::entities::TypeId::MText)) continue;
            const QString text = base::py::strip(dxf::entities::shown_text(*e));
            const double h = dxf::entities::shown_height(*e);
            const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
            if (!text.isEmpty()) t.push_back({text, p.x, p.y, 0, h > 0 && std::isfinite(h) ? h : 2.5});
        }
        if (t.empty()) continue;
        if (const size_t n = s->stitky_plechov(t).size(); n > najviac) naj = l, najviac = n;
    }
    if (!naj) return;
    const auto rozsah = [](const std::vector<const dxf::entities::Entity*>& v) {
        try {
            return drawing::poistka::bbox_extents(v, true);
        } catch (const drawing::ChybaZlozitosti&) {
            throw;
        } catch (const std::exception&) {
            return dxf::geom::BoundingBox{};
        }
    };
    std::vector<const dxf::entities::Entity*> model, papier;
    for (const dxf::entities::Entity* e : doc.modelspace()) model.push_back(e);
    for (const dxf::entities::Entity* e : *naj)
        if (e && e->type() != dxf::entities::TypeId::Viewport) papier.push_back(e);
    const dxf::geom::BoundingBox bm = rozsah(model), bp = rozsah(papier);
    if (!bm.has_data || !bp.has_data) return;
    const double sirka = bm.extmax.x - bm.extmin.x;
    const double dx = bm.extmax.x - bp.extmin.x + std::max(0.5 * sirka, 1.0);
    const double dy = bm.extmin.y - bp.extmin.y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    const dxf::geom::Matrix44 m = dxf::geom::Matrix44::translate(dx, dy, 0);
    dxf::entities::Layout& msp = doc.modelspace();
    for (const dxf::entities::Entity* e : papier) {
        try {
            std::unique_ptr<dxf::entities::Entity> k = e->copy();
            dxf::tools::transform(*k, m);
            msp.add_entity(std::move(k));
        } catch (const std::exception&) {
            return;  // what cannot be carried stays in the layout, where the account names it
        }
    }
    doc.set_attr(dd::VLB_ROZLOZENIE, naj->name());
    doc.set_attr(VLB_STITKY_ROZLOZENIA, u"štítky rozloženia „"_s + naj->name() +
                                            u"“ prenesené do modelspace vedľa jeho kresby a čítané s ňou"_s);
}

}  // namespace

void pripoj_plochy(drawing::prevod::Citacky& c) {
    // A sheet of parts in model space reads the parts drawn in its blocks
    // with them, and a label sheet the labels its layout draws.
    c.je_plochy = [](dxf::entities::Document& d) {
        std::lock_guard<std::recursive_mutex> zamok(dd::zamok_dokumentu(d));
        plochy::rozloz_bloky_dielov(d, d.filename());
        stitky_z_rozlozenia(d);
        return plochy::je_plochy(d);
    };
    c.plochy = [](const QString& p) { return spracuj(p); };
}

void pripoj_diagnozu(drawing::prevod::DiagnozaSluzby& s) {
    s.advance = advance::spracuj;
    s.je_plochy = [](dxf::entities::Document& d) { return plochy::je_plochy(d); };
    s.plochy = [](const QString& p) { return spracuj(p); };
    s.bez_hrubok = [](dxf::entities::Document& d) { return plochy::bez_hrubok(d).has_value(); };
    s.lw = [](const dxf::entities::Entity& e) { return plochy::_lw(e); };
}

void pripoj_nahlad(drawing::obrazok_originalu::Susedia& s) {
    s.je_plochy = [](dxf::entities::Document& d) { return plochy::je_plochy(d); };
    s.rozsahy_pohladov = [](dxf::entities::Document& d) {
        std::lock_guard<std::recursive_mutex> zamok(dd::zamok_dokumentu(d));
        std::vector<drawing::obrazok_originalu::Oblast> out;
        for (const plochy::Prvky& p : kresba::pohlady(d)) {
            const plochy::Rozsah r = kresba::rozsah_prvkov(p);
            out.push_back({r.x0, r.y0, r.x1, r.y1});
        }
        return out;
    };
    polia::pripoj_nahlad(s);
}

}  // namespace flat
