// Settings, constants and patterns of the SolidSpec builder.

#include <QRegularExpression>

#include "nc1/builder/builder.hpp"
#include "nc1/interpreter/hole_depth.hpp"

namespace nc1::builder {

namespace {

std::atomic<bool>& bend_flag() {
    static std::atomic<bool> flag{bend_plates_from(qEnvironmentVariableIsSet("NC1_BEND_PLATES")
                                                       ? qgetenv("NC1_BEND_PLATES").constData()
                                                       : nullptr)};
    return flag;
}

}  // namespace

bool bend_plates_from(const char* value) { return !(value && QByteArray(value) == "0"); }
bool bend_plates() { return bend_flag().load(); }
void set_bend_plates(bool on) { bend_flag().store(on); }

const QStringList SINGLE_WALL{QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("L"), QStringLiteral("T")};

const std::array<QString, 4> _ANGLE_KEYS{QStringLiteral("ws"), QStringLiteral("we"), QStringLiteral("fs"),
                                         QStringLiteral("fe")};

const TubeFace* tube_face(const QString& f) {
    static const TubeFace o{{0.0, 1.0}, {1.0, 0.0}, -1};
    static const TubeFace u{{0.0, -1.0}, {1.0, 0.0}, -1};
    static const TubeFace v{{-1.0, 0.0}, {0.0, 1.0}, 1};
    static const TubeFace h{{1.0, 0.0}, {0.0, 1.0}, 1};
    if (f == QLatin1String("o")) return &o;
    if (f == QLatin1String("u")) return &u;
    if (f == QLatin1String("v")) return &v;
    if (f == QLatin1String("h")) return &h;
    return nullptr;
}

bool is_t_name(const QString& profile_name) { return interpreter::tee_name(profile_name); }

bool is_fastener(const QString& profile_name) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(NUT|BOLT|SCREW|WASHER|SCHRAUBE|MUTTER|MATICA|SKRUTKA|PODLOZKA)[_\\s\\d]"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    return re.match(profile_name).hasMatch();
}

}  // namespace nc1::builder
