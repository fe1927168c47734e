#pragma once
// The NC1-to-STEP converter's volume of an NC1 text, for the tests that hold
// a written part's solid against another's.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "nc1/step/step.hpp"

namespace dxf2nc1_objem {

// The volume of the text's solid (mm³).
inline double objem(const QString& text) {
    static QTemporaryDir dir;
    static int n = 0;
    const QString subor = dir.filePath(QStringLiteral("objem%1.nc1").arg(++n));
    QFile f(subor);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    f.close();
    const nc1::step::Result s =
        nc1::step::convert_file(subor, dir.filePath(QStringLiteral("step%1").arg(n)), false, false);
    EXPECT_TRUE(s.ok) << s.error.toStdString();
    return s.volume_mm3;
}

}  // namespace dxf2nc1_objem
