#include "order/citacky.hpp"

#include "tekla/tekla_dxf.hpp"

namespace order {

dxf_diery::Citacky uplne_citacky() {
    // The converter's own services and the HiCAD reader, then the Tekla
    // recogniser, reader and the Tekla-aware countersink text step.
    return tekla::citacky_s_teklou(dxf_diery::CITACKY());
}

}  // namespace order
