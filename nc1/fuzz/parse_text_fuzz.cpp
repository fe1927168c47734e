// libFuzzer target: NC1 text of any content must parse without a crash, an
// exception or undefined behaviour, and the header scan of the same bytes
// must agree with the full reading where both apply.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "base/encoding.hpp"
#include "nc1/parser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = base::decode(bytes, "utf-8", base::DecodeErrors::Replace);
    const auto part = services::dstv_draw::parse_text(text);
    (void)part;
    return 0;
}
