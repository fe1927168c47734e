#pragma once
// The side record of a channel or an angle: from which side its front view
// is drawn, the signs that say so, and what that means for the DSTV
// position. Drawing readers build it; the DSTV position step reads it.

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "base/json.hpp"

namespace drawing::diery {

struct StranaDielu {
    QString kod;                                     // "U" or "L"
    std::vector<std::pair<QString, QString>> znaky;  // sign name -> value, in the order found
    std::optional<bool> od_chrbta;                   // channel: drawn from the back; none: unknown
    std::optional<bool> zrkadlit_x;                  // angle: x reversed; none: unknown
    bool rozpor = false;                             // channel: the signs disagree
    friend bool operator==(const StranaDielu&, const StranaDielu&) = default;
};

// {"kod", "znaky", "od_chrbta" (channel) or "zrkadlit_x" (angle), "rozpor"}.
inline base::Json strana_json(const StranaDielu& s) {
    base::Json j = base::Json::object();
    j["kod"] = s.kod.toStdString();
    base::Json z = base::Json::object();
    for (const auto& [k, v] : s.znaky) z[k.toStdString()] = v.toStdString();
    j["znaky"] = z;
    const std::optional<bool>& zaver = s.kod == QLatin1String("L") ? s.zrkadlit_x : s.od_chrbta;
    j[s.kod == QLatin1String("L") ? "zrkadlit_x" : "od_chrbta"] = zaver ? base::Json(*zaver) : base::Json();
    j["rozpor"] = s.rozpor;
    return j;
}

}  // namespace drawing::diery
