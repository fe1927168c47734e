/*
 * Builds the two tables of callables through which the plochy code reaches the reader's other
 * rooms without including them. Functions whose signature already fits are assigned directly; the
 * rest go through small lambdas that only reshape arguments and results: a reference into a
 * pointer, a room's own struct into a tuple or pair, a private label type into std::any. The
 * tables do no reading themselves, and work starts when a caller invokes an entry. The label
 * entries belong together: the list of plate labels one of them produces is what the plate list
 * entry takes back.
 */
#include <cmath>

#include "flat/advance/advance.hpp"
#include "flat/advance/advance_detail.hpp"
#include "flat/advance/zostava.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/kresba/jednotky_detail.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"
#include "flat/kresba/premietanie.hpp"
#include "flat/kresba/premietanie_detail.hpp"
#include "flat/kresba/zaoblenia.hpp"
#include "flat/kresba/zaoblenia_detail.hpp"
#include "flat/plechy/list.hpp"
#include "flat/plechy/list_detail.hpp"
#include "flat/plechy/stitky.hpp"
#include "flat/plechy/stitky_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/vstupy.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"
#include "flat/spracuj.hpp"
#include "flat/spracuj_detail.hpp"
#include "flat/stitky/stitky.hpp"
#include "flat/stitky/stitky_detail.hpp"

// The flat reader's own tables are connected here, at the top of the
// folder, where every room of the reader is in reach.

namespace flat {

// The neighbours that live in this library are connected; those above it
// (the scale from a cross-section, the drawing part tables) are left to the
// engine's assembly.
plochy::Susedia plochy::vlastne_susedia() {
    // No lambda below captures anything, so the table can be copied freely and outlive this call.
    // A document, texts or scale must therefore reach an entry as an argument.
    plochy::Susedia s;
    // Fillets and views of the part's drawing.
    s.ostre_rohy = [](const plochy::Prvky& p, const QString& code, double h, double b, double tw, double tf, double r,
                      double mierka,
                      QStringList& info) { return kresba::_ostre_rohy(p, code, h, b, tw, tf, r, mierka, &info); };
    s.konce_zaoblenia = [](const plochy::Prvky& p, const QString& code, double h, double tf, double r, double mierka,
                           QStringList& info) { return kresba::_konce_zaoblenia(p, code, h, tf, r, mierka, &info); };
    s.zluc_sikme = [](const plochy::Prvky& p, double mierka) { return kresba::_zluc_sikme(p, mierka); };
    s.plech = [](const std::vector<plochy::Rozsah>& rozsahy,
                 double mierka) -> std::optional<std::tuple<int, double, double>> {
        // The plate's own type stays behind this boundary: its three fields go out as a tuple in
        // the order plocha, hrubka, sirka, which callers unpack by position. No plate found stays
        // an empty optional and is not turned into zeros.
        const std::optional<kresba::Plech> p = kresba::_plech(rozsahy, mierka);
        if (!p) return std::nullopt;
        return std::tuple{p->plocha, p->hrubka, p->sirka};
    };
    s.prirad_koty = kresba::_prirad_koty;
    s.dlzka_z_retaze = kresba::_dlzka_z_retaze;
    s.tpohlad = kresba::_tpohlad;
    s.kruzky_listu = [](dxf::entities::Document& doc, const plochy::Texty& texty) {
        // The anchors are copied out of their holders into plain KotvaListu values, in the same
        // order, and the count is passed on as it came.
        auto [kotvy, pocet] = stitky::kruzky_listu(doc, texty);
        std::vector<plochy::KotvaListu> out;
        for (const plochy::Kotva& k : kotvy) out.push_back(*k);
        return std::pair{out, pocet};
    };
    s.hlavicka_advance_detail = advance::_hlavicka_advance_detail;
    s.hlavicky_advance = [](const plochy::Texty& texty, int min_diely) {
        // Callers of this entry learn only whether headers were found; the headers themselves are
        // dropped here.
        return advance::hlavicky_advance(texty, min_diely).has_value();
    };
    s.kusovnik_advance = advance::_kusovnik_advance;
    s.profil_advance = advance::_profil_advance;
    s.casti_listu = [](dxf::entities::Document& doc, const plochy::Texty& texty,
                       const std::vector<std::pair<QString, plochy::Bod>>& popisky,
                       double jednotka) { return stitky::_casti_listu(doc, texty, popisky, jednotka); };
    s.jednotka = kresba::_jednotka;
    s.velke_pismo = kresba::_velke_pismo;
    s.list_dielov = [](const QString& path, dxf::entities::Document& doc, const plochy::Jedn& jedn, bool len_eur) {
        return polia::_list_dielov(path, doc, jedn, len_eur);
    };
    s.diel_advance = advance::_diel_advance;
    s.advance_zostava = advance::spracuj;
    s.stitky_plechov = [](const plochy::Texty& texty) {
        // Each label travels in a std::any, so the table's type need not know StitokPlechu. The
        // plate list entry below casts back to exactly this type, so a change of the type stored
        // here must be made there too.
        std::vector<std::any> out;
        for (plechy::StitokPlechu& st : plechy::stitky_plechov(texty)) out.emplace_back(std::move(st));
        return out;
    };
    s.proti_tabulke_nadpisov = [](std::vector<drawing::diery::Vysledok>& out,
                                  const std::vector<plochy::RiadokTabulky>& riadky,
                                  const QString& predpona) { plechy::_proti_tabulke(out, riadky, predpona); };
    s.list_plechov = [](const QString& path, dxf::entities::Document& doc, const plochy::Texty& texty,
                        const std::vector<std::any>& stitky, const plochy::Jedn& jedn, bool len_eur) {
        std::vector<plechy::StitokPlechu> st;
        // An element holding some other type is passed over without a word, because the pointer
        // form of any_cast gives null instead of throwing.
        for (const std::any& a : stitky)
            if (const auto* p = std::any_cast<plechy::StitokPlechu>(&a)) st.push_back(*p);
        // A label's text given as a block's attribute (its mark beside it,
        // or the label itself) is a text of the sheet for its labels.
        const plochy::Texty tx = plechy::texty_stitkov(texty, plochy::atributy_vlozeni(doc));
        // The labels handed in were read from the narrower list of texts. When the attributes
        // change the number of texts, the labels are read anew from the full list, replacing the
        // given ones, so that labels and texts passed on below agree. With an unchanged number the
        // given labels are kept.
        if (tx.size() != texty.size()) st = plechy::stitky_plechov(tx);
        return plechy::_list_plechov(path, doc, tx, st, jedn, len_eur);
    };
    s.uholnik_bez_hrubky = [](const plochy::Texty& texty, const std::vector<plochy::Prvky>& sk,
                              const std::vector<plochy::Rozsah>& rozsahy, double mierka) {
        // A scale of 0, an infinity or a NaN counts here as no known scale and becomes an empty
        // optional, so it is not used as a factor.
        return kresba::_uholnik_bez_hrubky(
            texty, sk, rozsahy, mierka != 0.0 && std::isfinite(mierka) ? std::optional<double>(mierka) : std::nullopt);
    };
    s.mierka_z_kresby = kresba::_mierka_z_kresby;
    s.premietanie = [](const std::vector<plochy::Prvky>& sk, const std::vector<plochy::Rozsah>& rozsahy,
                       const QString& code, double h, double b, double tw, double tf, double m) {
        // The order kod, znaky, celny is the contract with callers, who see a tuple and not the
        // named fields.
        kresba::Premietanie p = kresba::_premietanie(sk, rozsahy, code, h, b, tw, tf, m);
        return std::tuple{p.kod, p.znaky, p.celny};
    };
    s.celny_v_stlpci = kresba::_celny_v_stlpci;
    s.na_europske = [](const std::vector<plochy::Prvky>& sk, const std::vector<std::vector<plochy::Kota>>& pk,
                       const std::vector<plochy::Rozsah>& rozsahy, std::optional<int> celny) {
        // Without a known front view there is nothing to rearrange around: the views and their
        // dimensions go back unchanged, still paired index for index as they came.
        if (!celny) return std::pair{sk, pk};
        return kresba::_na_europske(sk, pk, rozsahy, *celny);
    };
    s.neurcene_plochy = kresba::_neurcene_plochy;
    return s;
}

// The reader's entry points are handed down the same way as the neighbours, so code in plochy can
// start a whole reading again with a path, a document, its units and the len_eur switch.
plochy::Vstupy plochy::vlastne_vstupy() {
    plochy::Vstupy v;
    v.spracuj_otoc = [](const QString& path, dxf::entities::Document& doc, const plochy::Jedn& jedn, bool len_eur) {
        return spracuj_otoc(path, doc, jedn, len_eur);
    };
    v.spracuj_europsky = _spracuj_europsky;
    return v;
}

}  // namespace flat
