// Tube end angles from the detailer's IFC model: exact values for the
// angles that the tube's contour band only estimated or read back.

#include "base/py/pytext.hpp"
#include "nc1/builder/builder.hpp"

namespace nc1::builder {

namespace {

// "start web", "end flange" ...: the words of the band reading's notes.
QString angle_name(const QString& key) {
    const QString end = key.size() > 1 && key[1] == u's' ? QStringLiteral("start") : QStringLiteral("end");
    const QString wall = key.startsWith(u'f') ? QStringLiteral(" flange") : QStringLiteral(" web");
    return end + wall;
}

int angle_index(const QString& key) {
    for (int i = 0; i < 4; ++i)
        if (_ANGLE_KEYS[size_t(i)] == key) return i;
    return -1;
}

}  // namespace

IfcSupplement _ifc_supplement(TubeCutModel& model, const nc1::Header& H, double D, double t, double L,
                              const Angles& angles, const QStringList& notes, const AngleBounds& bounds,
                              const AngleBounds& recovered) {
    const QString mark = base::py::strip(H.piece);
    std::vector<AngleBand> est;
    for (const auto& [k, v] : recovered) est.push_back({k, v.first, v.second});
    for (const auto& [k, v] : bounds) est.push_back({k, v.first, v.second});

    TubeCutModel::Supplement sup;
    try {
        sup = model.supplement_angles(mark, D, t, L, angles, est);
    } catch (const base::Error& e) {
        sup = {std::nullopt, base::py::cp_slice(QStringLiteral("NOTE: IFC model not used for part %1: %2: %3")
                                                    .arg(mark, QString::fromStdString(e.type_name()), e.reason()),
                                                0, 200)};
    } catch (const std::exception& e) {
        sup = {std::nullopt, base::py::cp_slice(QStringLiteral("NOTE: IFC model not used for part %1: %2: %3")
                                                    .arg(mark, QStringLiteral("Exception"), QString::fromUtf8(e.what())),
                                                0, 200)};
    }

    IfcSupplement out;
    if (!sup.values || sup.values->empty()) {
        out.angles = angles;
        out.notes = notes;
        out.notes.append(sup.note);
        out.bounds = bounds;
        return out;
    }
    out.angles = angles;
    QStringList names;
    for (const auto& [k, v] : *sup.values) {
        const int i = angle_index(k);
        if (i >= 0) out.angles[size_t(i)] = v;
        names.append(angle_name(k));
    }
    for (const QString& m : notes) {
        bool drop = false;
        for (const QString& nm : names)
            if (m.startsWith(QStringLiteral("WARN: ") + nm + QStringLiteral(" cut missing")) ||
                m.startsWith(QStringLiteral("NOTE: ") + nm + QStringLiteral(" cut "))) {
                drop = true;
                break;
            }
        if (!drop) out.notes.append(m);
    }
    out.notes.append(sup.note);
    for (const auto& [k, v] : bounds) {
        bool taken = false;
        for (const auto& kv : *sup.values) taken = taken || kv.first == k;
        if (!taken) out.bounds.insert_or_assign(k, v);
    }
    for (const auto& [k, v] : *sup.values) out.source.insert_or_assign(k, QStringLiteral("ifc"));
    return out;
}

}  // namespace nc1::builder
