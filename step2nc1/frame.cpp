#include "step2nc1/frame.hpp"
#include "step2nc1/frame_detail.hpp"

namespace step2nc1 {

namespace {

constexpr int kSigns[8][3] = {{1, 1, 1},  {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                              {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};

}  // namespace

bool _right(const V3& X, const V3& Y, const V3& Z) { return X.cross(Y).dot(Z) > 0; }

std::vector<AxisTriple> candidates(const profile::Found& f) {
    std::vector<profile::AxisAssignment> assigns;
    assigns.push_back({f.ya.value_or(V3::Zero()), f.za.value_or(V3::Zero()), f.web_at, f.corner});
    assigns.insert(assigns.end(), f.alts.begin(), f.alts.end());
    const V3 xa = f.xa.value_or(V3::Zero());
    std::vector<AxisTriple> out;
    for (const profile::AxisAssignment& a : assigns)
        for (const auto& s : kSigns) {
            const V3 X = s[0] * xa, Y = s[1] * a.ya, Z = s[2] * a.za;
            if (!_right(X, Y, Z)) continue;
            if (f.code == QLatin1String("U") && s[1] * a.web_at != 1) continue;
            if (f.code == QLatin1String("L") && !(s[1] * a.corner.first == 1 && s[2] * a.corner.second == -1)) continue;
            if (f.code == QLatin1String("T") && s[2] != 1) continue;
            out.push_back({X, Y, Z});
        }
    return out;
}

Canon canonicalize(profile::Found& f, const M3& R0) {
    return nc1::solid::kernel_guard([&]() -> Canon {
        std::vector<AxisTriple> cands;
        if (f.code == QLatin1String("RO") || f.code == QLatin1String("RU")) {
            if (!f.ya) f.ya = V3(0.0, 1.0, 0.0);
            if (!f.za) f.za = V3(0.0, 0.0, 1.0);
            const V3 xa = f.xa.value_or(V3::Zero());
            for (const auto& s : kSigns) {
                const V3 X = s[0] * xa, Y = s[1] * *f.ya, Z = s[2] * *f.za;
                if (_right(X, Y, Z)) cands.push_back({X, Y, Z});
            }
        } else {
            cands = candidates(f);
        }
        if (cands.empty()) throw profile::Reject(QStringLiteral("no proper orientation fits the profile constraints"));
        const AxisTriple* best = nullptr;
        double bs = -9.0;
        for (const AxisTriple& c : cands) {
            const V3 Xw = R0.transpose() * c[0], Yw = R0.transpose() * c[1], Zw = R0.transpose() * c[2];
            const double sc = Xw[0] + Yw[1] + Zw[2];
            if (sc > bs + 1e-9) {
                best = &c;
                bs = sc;
            }
        }
        M3 Rn;
        Rn.row(0) = (*best)[0].transpose();
        Rn.row(1) = (*best)[1].transpose();
        Rn.row(2) = (*best)[2].transpose();
        TopoDS_Shape S = rigid(f.shape0, Rn, V3::Zero());
        Box b = tight_bbox(S);
        const V3 t(-b.lo[0], -(b.lo[1] + b.hi[1]) / 2.0, -b.lo[2]);
        S = rigid(S, M3::Identity(), t);
        b = tight_bbox(S);
        Canon c;
        c.shape = S;
        c.R = Rn;
        c.t = t;
        c.ext = b.hi - b.lo;
        c.lo = b.lo;
        c.hi = b.hi;
        c.n_alt = int(cands.size());
        c.world_score = bs;
        return c;
    });
}

}  // namespace step2nc1
