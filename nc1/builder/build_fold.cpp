// Press-brake folding of plates with bend lines.

#include "nc1/plate_bend.hpp"
#include "nc1/builder/build_detail.hpp"

namespace nc1::builder {

PlatePlanner& plate_planner() {
    static PlatePlanner planner = [](const PlateFoldRequest& r) -> PlateFold {
        try {
            auto plan = std::make_shared<nc1::PlatePlan>(
                nc1::plan(r.rows, r.L, r.W, r.t, r.ak, r.holes, nc1::Cutouts(r.iks)));
            const int holes = plan->bend_holes;
            return PlateFold{std::move(plan), holes};
        } catch (const nc1::PlateBendError& e) {
            throw PlateBendRefusal(e.reason());
        }
    };
    return planner;
}

namespace detail {

std::shared_ptr<const nc1::PlatePlan> _try_bend_plate(Build& B) {
    const std::vector<std::vector<double>> rows = interpreter::ka_rows(B.part);
    PlateFold fold;
    try {
        const interpreter::FaceSpec* v = B.res_faces.get(QStringLiteral("v"));
        if (!v || B.res_faces.size() != 1) throw PlateBendRefusal(QStringLiteral("the plate has more than one face"));
        fold = plate_planner()(PlateFoldRequest{rows, B.L, B.h, B.b, v->ak, B.out_holes, v->ik});
    } catch (const PlateBendRefusal& e) {
        B.warn.append(QStringLiteral("NOTE: bend option on, plate left flat: ") + e.reason());
        return nullptr;
    }
    const QString note = QStringLiteral("NOTE: plate folded along %1 KA line(s) (press brake option): the AK is the "
                                        "developed mid-surface, R = inner radius, positive angle towards the observer "
                                        "of face v")
                             .arg(rows.size());
    for (QString& w : B.warn)
        if (w.startsWith(QLatin1String("SKIPPED: bend block KA"))) w = note;
    if (fold.bend_holes)
        B.warn.append(QStringLiteral("APPROX: %1 hole(s) lie on a bend: radial cutter at that point of the arc, volume "
                                     "not checked exactly")
                          .arg(fold.bend_holes));
    return fold.plan;
}

}  // namespace detail

}  // namespace nc1::builder
