#include "order/susedia.hpp"

namespace order {

namespace {

base::HookTable<Susedia>& tabulka() {
    static base::HookTable<Susedia> t{Susedia{}};
    return t;
}

}  // namespace

std::shared_ptr<const Susedia> susedia() { return tabulka().in_force(); }

void nastav_susedov(Susedia s) { tabulka().install(std::move(s)); }

ZmenaSusedov::ZmenaSusedov(Susedia s) : ScopedSwap(tabulka(), std::move(s)) {}

#define VLB_HAK(m) {#m, static_cast<bool>(s.m)}
std::vector<std::pair<const char*, bool>> haky(const Susedia& s) {
    std::vector<std::pair<const char*, bool>> h = {
        VLB_HAK(stitky_plechov), VLB_HAK(skore_dielov), VLB_HAK(obrys_z_prvkov), VLB_HAK(hlavicky_advance),
        VLB_HAK(nadpisy_listu),  VLB_HAK(kruzky_listu), VLB_HAK(bod_entity),     VLB_HAK(polia_listu),
        VLB_HAK(do_mierky_1_1),  VLB_HAK(spracuj_otoc), VLB_HAK(narovnaj),       VLB_HAK(otoc_zvisly),
        VLB_HAK(prierez_sedi),   VLB_HAK(druh_listu),
    };
    // Every member of the table is a hook of the same size: a hook added
    // to the table and not to the list above stops the build here.
    static_assert(sizeof(Susedia) == 14 * sizeof(std::function<void()>), "name the new hook in haky()");
    return h;
}
#undef VLB_HAK

}  // namespace order
