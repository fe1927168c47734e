#include "flat/plochy/susedia.hpp"

#include <cmath>

#include "flat/advance/advance.hpp"
#include "flat/advance/zostava.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/plechy/list.hpp"
#include "flat/plechy/stitky.hpp"
#include "flat/polia/polia.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/premietanie.hpp"
#include "flat/stitky/stitky.hpp"
#include "flat/kresba/zaoblenia.hpp"

namespace flat {

// The neighbours that live in this library are connected; those above it
// (the scale from a cross-section, the drawing part tables) are left to the
// engine's assembly.
Susedia vlastne_susedia() {
    Susedia s;
    // Fillets and views of the part's drawing.
    s.ostre_rohy = [](const Prvky& p, const QString& code, double h, double b, double tw, double tf, double r,
                      double mierka, QStringList& info) {
        return _ostre_rohy(p, code, h, b, tw, tf, r, mierka, &info);
    };
    s.konce_zaoblenia = [](const Prvky& p, const QString& code, double h, double tf, double r, double mierka,
                           QStringList& info) { return _konce_zaoblenia(p, code, h, tf, r, mierka, &info); };
    s.zluc_sikme = [](const Prvky& p, double mierka) { return _zluc_sikme(p, mierka); };
    s.plech = [](const std::vector<Rozsah>& rozsahy, double mierka) -> std::optional<std::tuple<int, double, double>> {
        const std::optional<Plech> p = _plech(rozsahy, mierka);
        if (!p) return std::nullopt;
        return std::tuple{p->plocha, p->hrubka, p->sirka};
    };
    s.prirad_koty = _prirad_koty;
    s.dlzka_z_retaze = _dlzka_z_retaze;
    s.tpohlad = _tpohlad;
    s.kruzky_listu = [](dxf::Document& doc, const Texty& texty) {
        auto [kotvy, pocet] = _kruzky_listu(doc, texty);
        std::vector<KotvaListu> out;
        for (const Kotva& k : kotvy) out.push_back(*k);
        return std::pair{out, pocet};
    };
    s.hlavicka_advance_detail = _hlavicka_advance_detail;
    s.hlavicky_advance = [](const Texty& texty, int min_diely) { return _hlavicky_advance(texty, min_diely).has_value(); };
    s.kusovnik_advance = _kusovnik_advance;
    s.profil_advance = _profil_advance;
    s.casti_listu = [](dxf::Document& doc, const Texty& texty, const std::vector<std::pair<QString, Bod>>& popisky,
                       double jednotka) { return _casti_listu(doc, texty, popisky, jednotka); };
    s.jednotka = _jednotka;
    s.velke_pismo = _velke_pismo;
    s.list_dielov = [](const QString& path, dxf::Document& doc, const Jedn& jedn, bool len_eur) {
        return polia::_list_dielov(path, doc, jedn, len_eur);
    };
    s.diel_advance = _diel_advance;
    s.advance_zostava = advance_zostava::spracuj;
    s.stitky_plechov = [](const Texty& texty) {
        std::vector<std::any> out;
        for (StitokPlechu& st : _stitky_plechov(texty)) out.emplace_back(std::move(st));
        return out;
    };
    s.list_plechov = [](const QString& path, dxf::Document& doc, const Texty& texty, const std::vector<std::any>& stitky,
                        const Jedn& jedn, bool len_eur) {
        std::vector<StitokPlechu> st;
        for (const std::any& a : stitky)
            if (const auto* p = std::any_cast<StitokPlechu>(&a)) st.push_back(*p);
        return _list_plechov(path, doc, texty, st, jedn, len_eur);
    };
    s.uholnik_bez_hrubky = [](const Texty& texty, const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy,
                              double mierka) {
        return _uholnik_bez_hrubky(texty, sk, rozsahy,
                                   mierka != 0.0 && std::isfinite(mierka) ? std::optional<double>(mierka) : std::nullopt);
    };
    s.mierka_z_kresby = _mierka_z_kresby;
    s.premietanie = [](const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy, const QString& code, double h,
                       double b, double tw, double tf, double m) {
        Premietanie p = _premietanie(sk, rozsahy, code, h, b, tw, tf, m);
        return std::tuple{p.kod, p.znaky, p.celny};
    };
    s.celny_v_stlpci = _celny_v_stlpci;
    s.na_europske = [](const std::vector<Prvky>& sk, const std::vector<std::vector<Kota>>& pk,
                       const std::vector<Rozsah>& rozsahy, std::optional<int> celny) {
        if (!celny) return std::pair{sk, pk};
        return _na_europske(sk, pk, rozsahy, *celny);
    };
    s.neurcene_plochy = _neurcene_plochy;
    return s;
}

namespace {

base::HookTable<Susedia>& tabulka() {
    static base::HookTable<Susedia> t{vlastne_susedia()};
    return t;
}

}  // namespace

std::shared_ptr<const Susedia> susedia() { return tabulka().in_force(); }

void nastav_susedov(Susedia s) { tabulka().install(std::move(s)); }

ZmenaSusedov::ZmenaSusedov(Susedia s) : ScopedSwap(tabulka(), std::move(s)) {}

#define VLB_HAK(m) {#m, static_cast<bool>(s.m)}
std::vector<std::pair<const char*, bool>> haky(const Susedia& s) {
    std::vector<std::pair<const char*, bool>> h = {
        VLB_HAK(kruzky_listu),       VLB_HAK(hlavicka_advance_detail),
        VLB_HAK(hlavicky_advance),   VLB_HAK(kusovnik_advance),
        VLB_HAK(profil_advance),     VLB_HAK(casti_listu),
        VLB_HAK(pohlady),            VLB_HAK(rozsah),
        VLB_HAK(zaokruhli_mierku),   VLB_HAK(mierka_z_prierezu),
        VLB_HAK(mierka_z_pohladov),  VLB_HAK(hrubka_uholnika_z_prierezu),
        VLB_HAK(riadky_tabuliek),    VLB_HAK(advance_zostava),
        VLB_HAK(jednotka),           VLB_HAK(velke_pismo),
        VLB_HAK(list_dielov),        VLB_HAK(stitky_plechov),
        VLB_HAK(list_plechov),       VLB_HAK(diel_advance),
        VLB_HAK(tabulka_dielov),     VLB_HAK(kusovnik_riadky),
        VLB_HAK(ostre_rohy),         VLB_HAK(konce_zaoblenia),
        VLB_HAK(zluc_sikme),         VLB_HAK(plech),
        VLB_HAK(prirad_koty),        VLB_HAK(dlzka_z_retaze),
        VLB_HAK(tpohlad),            VLB_HAK(uholnik_bez_hrubky),
        VLB_HAK(mierka_z_kresby),    VLB_HAK(premietanie),
        VLB_HAK(celny_v_stlpci),     VLB_HAK(na_europske),
        VLB_HAK(neurcene_plochy),    VLB_HAK(text_mierky),
        VLB_HAK(mierka_z_profilu),   VLB_HAK(spracuj_diel),
    };
    // Every member of the table is a hook of the same size: a hook added
    // to the table and not to the list above stops the build here.
    static_assert(sizeof(Susedia) == 38 * sizeof(std::function<void()>), "name the new hook in haky()");
    return h;
}
#undef VLB_HAK

}  // namespace flat
