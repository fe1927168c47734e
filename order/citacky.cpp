#include "order/citacky.hpp"

#include "flat/plochy_spracuj.hpp"

namespace order {

dxf_diery::Citacky uplne_citacky() {
    // The converter's own services and the HiCAD reader, the Tekla readers
    // (direct exports, exports through DWG, the Tekla-aware countersink text
    // step), the flat-drawing reader, and a diagnosis whose second look
    // knows exploded Tekla sheets and flat drawings.
    return plochy_dxf::citacky_s_plochymi();
}

}  // namespace order
