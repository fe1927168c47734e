#include "order/susedia.hpp"

#include <atomic>

namespace order {

namespace {

std::atomic<std::shared_ptr<const Susedia>>& tabulka() {
    static std::atomic<std::shared_ptr<const Susedia>> t{std::make_shared<const Susedia>()};
    return t;
}

// The table a test set for itself; null when none.
std::atomic<std::shared_ptr<const Susedia>>& zmena() {
    static std::atomic<std::shared_ptr<const Susedia>> t;
    return t;
}

}  // namespace

std::shared_ptr<const Susedia> susedia() {
    if (std::shared_ptr<const Susedia> z = zmena().load()) return z;
    return tabulka().load();
}

void nastav_susedov(Susedia s) { tabulka().store(std::make_shared<const Susedia>(std::move(s))); }

ZmenaSusedov::ZmenaSusedov(Susedia s) : predtym_(zmena().load()) {
    zmena().store(std::make_shared<const Susedia>(std::move(s)));
}

ZmenaSusedov::~ZmenaSusedov() { zmena().store(std::move(predtym_)); }

#define VLB_HAK(m) {#m, static_cast<bool>(s.m)}
std::vector<std::pair<const char*, bool>> haky(const Susedia& s) {
    std::vector<std::pair<const char*, bool>> h = {
        VLB_HAK(stitky_plechov), VLB_HAK(skore_dielov),  VLB_HAK(obrys_z_prvkov), VLB_HAK(hlavicky_advance),
        VLB_HAK(nadpisy_listu),  VLB_HAK(kruzky_listu),  VLB_HAK(bod_entity),     VLB_HAK(polia_listu),
        VLB_HAK(do_mierky_1_1),  VLB_HAK(spracuj_otoc),  VLB_HAK(narovnaj),       VLB_HAK(otoc_zvisly),
        VLB_HAK(prierez_sedi),   VLB_HAK(je_bocad),      VLB_HAK(je_anonym),
    };
    // Every member of the table is a hook of the same size: a hook added
    // to the table and not to the list above stops the build here.
    static_assert(sizeof(Susedia) == 15 * sizeof(std::function<void()>), "name the new hook in haky()");
    return h;
}
#undef VLB_HAK

}  // namespace order
