#include "base/fsname.hpp"

#include <QCoreApplication>

#include "base/encoding.hpp"

namespace base {

namespace {

bool escaped(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

}  // namespace

QString fs_decode(QByteArrayView native) {
    return decode(std::string_view(native.data(), static_cast<size_t>(native.size())), "utf-8",
                  DecodeErrors::SurrogateEscape);
}

QByteArray fs_encode(const QString& path) {
    for (const QChar c : path)
        if (escaped(c.unicode())) return encode(path, "utf-8", EncodeErrors::SurrogateEscape);
    return path.toUtf8();
}

std::optional<unsigned char> fs_bad_byte(const QString& path) {
    for (const QChar c : path)
        if (escaped(c.unicode())) return static_cast<unsigned char>(c.unicode() - 0xDC00);
    return std::nullopt;
}

QString fs_shown(const QString& path) {
    if (!fs_bad_byte(path)) return path;
    QString out;
    out.reserve(path.size() + 8);
    for (const QChar c : path) {
        if (escaped(c.unicode())) out += QStringLiteral("\\x%1").arg(c.unicode() - 0xDC00, 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QStringList fs_arguments(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    QStringList out = QCoreApplication::arguments();
    if (!out.isEmpty()) out.removeFirst();
    return out;
#else
    QStringList out;
    for (int i = 1; i < argc; ++i) out << fs_decode(QByteArrayView(argv[i]));
    return out;
#endif
}

}  // namespace base
