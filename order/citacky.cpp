#include "order/citacky.hpp"

#include "bocad/bocad_dxf.hpp"
#include "flat/plochy_spracuj.hpp"
#include "flat/zrkadlo.hpp"

namespace order {

dxf_diery::Citacky uplne_citacky() {
    // The converter's own services and the HiCAD reader; the Bocad reader,
    // set first because the Tekla entries' HiCAD question asks its test; the
    // Tekla readers (direct exports, exports through DWG, the Tekla-aware
    // countersink text step), the flat-drawing reader, a diagnosis whose
    // second look knows exploded Tekla sheets and flat drawings, and the
    // mirrored pieces.
    dxf_diery::Citacky zaklad = dxf_diery::CITACKY();
    bocad_dxf::pripoj_bocad(zaklad);
    dxf_diery::Citacky c = plochy_dxf::citacky_s_plochymi(std::move(zaklad));
    zrkadlo::pripoj_zrkadlo(c);
    return c;
}

}  // namespace order
