#include "order/citacky.hpp"

#include "bocad/bocad_dxf.hpp"
#include "flat/plochy_spracuj.hpp"
#include "flat/zrkadlo.hpp"
#include "flat/susedia.hpp"
#include "order/mierka_prierez.hpp"
#include "order/tabulky_dxf.hpp"
#include "order/vypalky_dxf/diel/diel.hpp"
#include "order/zakazka_kontext.hpp"
#include "tekla/citacky_dwg.hpp"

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
    dxf_diery::Citacky c = plochy_dxf::citacky_s_plochymi(std::move(zaklad));
    dxf_diery::DiagnozaSluzby s;
    tekla::pripoj_diagnozu(s);
    plochy_dxf::pripoj_diagnozu(s);
    vypalky_dxf::pripoj(s);
    c.bez_dielov = [s](const QString& p, dxf::Document& d) { return dxf_diery::_bez_dielov(p, d, s); };
    zrkadlo::pripoj_zrkadlo(c);
    return c;
}

void pripoj_k_plochym() {
    plochy_dxf::Susedia s = *plochy_dxf::susedia();
    mierka_prierez::pripoj_mierku(s);
    s.riadky_tabuliek = [](dxf::Document& doc, const QString& path) { return tabulky_dxf::riadky_tabuliek(doc, path); };
    s.tabulka_dielov = [](dxf::Document& doc) { return zakazka_kontext::tabulka_dielov(doc); };
    s.kusovnik_riadky = [](dxf::Document& doc) { return zakazka_kontext::kusovnik_riadky(doc); };
    plochy_dxf::nastav_susedov(std::move(s));
}

}  // namespace order
