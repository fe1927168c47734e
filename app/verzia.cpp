#include "app/verzia.hpp"

#include <QStringList>

#include "drawing/edicia.hpp"

namespace app::verzia {

QString text(const QString& verzia, const QString& oznacenie, bool beta) {
    QStringList marks;
    if (!oznacenie.isEmpty()) marks.append(oznacenie);
    if (beta) marks.append(QStringLiteral("BETA"));
    if (marks.isEmpty()) return verzia;
    return verzia + QStringLiteral(" (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString text() {
    return text(QString::fromUtf8(VERZIA), QString::fromUtf8(OZNACENIE), drawing::edicia::je_beta());
}

}  // namespace app::verzia
