/*
 * Holds the process's one table of neighbour functions and gives access to it. Reading, installing
 * and the scoped replacement all go through the same holder, so a replacement is seen by the next
 * reader that asks. The table begins with this library's own neighbours, so reading works before
 * anything is installed. A separate listing turns a table into names and set-or-empty flags.
 */
#include "flat/plochy/susedia.hpp"

namespace flat::plochy {

namespace {

// Built on the first call, which makes it usable from static objects of other files; C++
// guarantees that this happens once even with several threads.
base::HookTable<Susedia>& tabulka() {
    static base::HookTable<Susedia> t{vlastne_susedia()};
    return t;
}

}  // namespace

std::shared_ptr<const Susedia> susedia() { return tabulka().in_force(); }

void nastav_susedov(Susedia s) { tabulka().install(std::move(s)); }

ZmenaSusedov::ZmenaSusedov(Susedia s) : ScopedSwap(tabulka(), std::move(s)) {}

// The name is made from the member itself, so a misspelt hook does not compile. The cast is needed
// because std::function converts to bool only explicitly.
#define VLB_HAK(m) \
    { #m, static_cast < bool>(s.m) }
// A new hook needs its line in this list and the number in the check below raised by one; the
// check compares only the size of the table, not the length of the list.
std::vector<std::pair<const char*, bool>> haky(const Susedia& s) {
    std::vector<std::pair<const char*, bool>> h = {
        VLB_HAK(vypalok_kazdej_hrubky),
        VLB_HAK(kruzky_listu),
        VLB_HAK(hlavicka_advance_detail),
        VLB_HAK(hlavicky_advance),
        VLB_HAK(kusovnik_advance),
        VLB_HAK(profil_advance),
        VLB_HAK(casti_listu),
        VLB_HAK(pohlady),
        VLB_HAK(rozsah),
        VLB_HAK(zaokruhli_mierku),
        VLB_HAK(mierka_z_prierezu),
        VLB_HAK(mierka_z_pohladov),
        VLB_HAK(hrubka_uholnika_z_prierezu),
        VLB_HAK(riadky_tabuliek),
        VLB_HAK(advance_zostava),
        VLB_HAK(jednotka),
        VLB_HAK(velke_pismo),
        VLB_HAK(list_dielov),
        VLB_HAK(stitky_plechov),
        VLB_HAK(list_plechov),
        VLB_HAK(diel_advance),
        VLB_HAK(tabulka_dielov),
        VLB_HAK(kusovnik_riadky),
        VLB_HAK(ostre_rohy),
        VLB_HAK(konce_zaoblenia),
        VLB_HAK(zluc_sikme),
        VLB_HAK(plech),
        VLB_HAK(prirad_koty),
        VLB_HAK(dlzka_z_retaze),
        VLB_HAK(tpohlad),
        VLB_HAK(uholnik_bez_hrubky),
        VLB_HAK(mierka_z_kresby),
        VLB_HAK(premietanie),
        VLB_HAK(celny_v_stlpci),
        VLB_HAK(na_europske),
        VLB_HAK(neurcene_plochy),
        VLB_HAK(text_mierky),
        VLB_HAK(mierka_z_profilu),
        VLB_HAK(spracuj_diel),
        VLB_HAK(proti_tabulke_nadpisov),
    };
    // Every member of the table is a hook of the same size: a hook added
    // to the table and not to the list above stops the build here.
    static_assert(sizeof(Susedia) == 40 * sizeof(std::function<void()>), "name the new hook in haky()");
    return h;
}
#undef VLB_HAK

}  // namespace flat::plochy
