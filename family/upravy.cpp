/*
 * Edits a part's view maps in place to follow detail::otoc, which calls one function for an
 * end-for-end reversal and the other for an axis turn.
 */
#include "family/upravy.hpp"

namespace family::upravy {

void oznac_obrat(std::vector<base::Json>& mapy, double dlzka) {
    for (base::Json& m : mapy)
        if (m.is_object() && !m.empty()) m["obrat_x"] = dlzka;
}

void otoc_mapy_okolo_osi(std::vector<base::Json>& mapy) {
    for (base::Json& m : mapy) {
        if (!m.is_object() || m.empty()) continue;
        const auto f = m.find("plocha");
        const std::string plocha = f != m.end() && f->is_string() ? f->get<std::string>() : std::string();
        if (plocha == "v") {
            const auto ref = m.find("ref");
            const bool hore = ref != m.end() && ref->is_string() && ref->get<std::string>() == "hore";
            // A missing or non-string "ref" counts as "dole", so it becomes "hore".
            m["ref"] = hore ? "dole" : "hore";
        } else if (plocha == "p") {
            const auto z = m.find("zhora");
            // A flange map without a boolean "zhora" stays unchanged; no key is added.
            if (z != m.end() && z->is_boolean()) m["zhora"] = !z->get<bool>();
        }
    }
}

}  // namespace family::upravy
