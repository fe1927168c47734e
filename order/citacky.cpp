#include "order/citacky.hpp"

#include "bocad/bocad_dxf.hpp"
#include "flat/plochy_spracuj.hpp"
#include "flat/zrkadlo.hpp"
#include "flat/susedia.hpp"
#include "order/mierka_prierez.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/vypalky_dxf/diel/diel.hpp"
#include "order/zakazka_kontext/zakazka_kontext.hpp"

namespace order {

dxf_diery::Citacky uplne_citacky() {
    // The converter's own services and the HiCAD reader; the Bocad reader,
    // set first because the Tekla entries' HiCAD question asks its test; the
    // Tekla readers (direct exports, exports through DWG, the Tekla-aware
    // countersink text step), the flat-drawing reader, a diagnosis whose
    // second look knows flame-cut files, exploded Tekla sheets and flat
    // drawings, and the mirrored pieces.
    dxf_diery::Citacky zaklad = dxf_diery::CITACKY();
    bocad_dxf::pripoj_bocad(zaklad);
    dxf_diery::Citacky c = plochy_dxf::citacky_s_plochymi(
        std::move(zaklad), [](dxf_diery::DiagnozaSluzby& s) { vypalky_dxf::pripoj(s); });
    zrkadlo::pripoj_zrkadlo(c);
    return c;
}

void pripoj_k_plochym() {
    plochy_dxf::Susedia s = *plochy_dxf::susedia();
    mierka_prierez::pripoj_mierku(s);
    s.hrubka_uholnika_z_prierezu = [](const std::vector<plochy_dxf::Prvky>& sk, double a, std::optional<double> mierka,
                                      const std::vector<plochy_dxf::Rozsah>& rozsahy) {
        const mierka_prierez::HrubkaUholnika h = mierka_prierez::hrubka_uholnika_z_prierezu(sk, a, mierka, rozsahy);
        std::optional<plochy_dxf::ZhodaPrierezu> z;
        if (h.zhoda) {
            z.emplace();
            z->k = h.zhoda->k;
            z->bezna = h.zhoda->bezna;
            for (const mierka_prierez::Meranie& m : h.zhoda->merania) z->merania.emplace_back(m.nazov, m.hodnota, m.k);
            z->odchylka = h.zhoda->odchylka;
            z->popis = h.zhoda->popis;
        }
        return std::tuple{h.hrubka, z, h.dovod};
    };
    s.riadky_tabuliek = [](dxf::Document& doc, const QString& path) { return tabulky_dxf::riadky_tabuliek(doc, path); };
    s.tabulka_dielov = [](dxf::Document& doc) { return zakazka_kontext::tabulka_dielov(doc); };
    s.kusovnik_riadky = [](dxf::Document& doc) { return zakazka_kontext::kusovnik_riadky(doc); };
    plochy_dxf::nastav_susedov(std::move(s));
}

}  // namespace order
