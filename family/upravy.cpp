#include "family/upravy.hpp"

namespace upravy {

void oznac_obrat(std::vector<base::Json>& mapy, double dlzka) {
    for (base::Json& m : mapy)
        if (m.is_object() && !m.empty()) m["obrat_x"] = dlzka;
}

}  // namespace upravy
