#pragma once
// The internal helpers of step2nc1/ behind write.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/write.hpp"

namespace step2nc1 {

// One number field (see base::nc1_field).
QString _f(double v, int w = 10, int d = 2, const QString& suf = {});

// One AK block: "AK" and a row per point plus the closing row.
QStringList _ak_rows(const QString& face, const walls::Rows& pts, const QString& code, double t);
// One IK block; the bevel column is written for round tubes (code RO) only.
QStringList _ik_rows(const QString& face, const walls::Rows& pts, const QString& code);
// The BO block of one face; holes are that face's holes.
QStringList _bo_rows(const QString& face, const QString& code, const std::vector<walls::Hole>& holes);

}  // namespace step2nc1
