#include "family/upravy.hpp"

namespace upravy {

void oznac_obrat(std::vector<base::Json>& mapy, double dlzka) {
    for (base::Json& m : mapy)
        if (m.is_object() && !m.empty()) m["obrat_x"] = dlzka;
}

void obrat_ref_stojiny(std::vector<base::Json>& mapy) {
    for (base::Json& m : mapy) {
        if (!m.is_object() || m.empty()) continue;
        const auto f = m.find("plocha");
        if (f == m.end() || !f->is_string() || f->get<std::string>() != "v") continue;
        const auto ref = m.find("ref");
        const bool hore = ref != m.end() && ref->is_string() && ref->get<std::string>() == "hore";
        m["ref"] = hore ? "dole" : "hore";
    }
}

}  // namespace upravy
