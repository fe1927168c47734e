// Every refusal of the foundation library is a base::Error with the type name
// that messages print, so one handler for base::Error catches them all.

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "base/encoding.hpp"
#include "base/errors.hpp"
#include "base/json.hpp"

namespace {

TEST(Errors, RefusalsOfCodecsAndJsonAreBaseErrors) {
    // One refused call: its label for the trace, the call itself, and the type name expected in
    // messages.
    struct Pripad {
        const char* co;
        std::function<void()> volaj;
        const char* typ;
    };
    // Every row must throw when called. The lambdas discard results and capture nothing, so a new
    // refusal needs only another row.
    const Pripad pripady[] = {
        {"unknown codec (decode)", [] { base::decode(std::string("x"), "nonsense"); }, "LookupError"},
        {"unknown codec (encode)", [] { base::encode(QStringLiteral("x"), "nonsense"); }, "LookupError"},
        {"undecodable byte", [] { base::decode(std::string("A\x81"), "cp1252"); }, "UnicodeDecodeError"},
        {"truncated UTF-8", [] { base::decode(std::string("\xc3"), "utf-8"); }, "UnicodeDecodeError"},
        {"multi-byte code page", [] { base::decode(std::string("\x93"), "cp932"); }, "UnicodeDecodeError"},
        {"unencodable character", [] { base::encode(QString::fromUtf8("Ω"), "cp1250"); }, "UnicodeEncodeError"},
        {"broken JSON", [] { base::parse_json("{"); }, "JSONDecodeError"},
        {"broken JSON, fast reader", [] { base::parse_json_rychlo("[1,"); }, "JSONDecodeError"},
        {"byte-order mark", [] { base::parse_json("\xef\xbb\xbf{}"); }, "JSONDecodeError"},
        {"NaN written", [] { base::dumps(base::Json(std::numeric_limits<double>::quiet_NaN())); }, "ValueError"},
    };
    // A call that returns normally reaches ADD_FAILURE, and the loop goes on, so one bad row does
    // not hide the later ones.
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.co);
        try {
            p.volaj();
            ADD_FAILURE() << "nothing thrown";
        } catch (const base::Error& e) {
            // The type name is checked by itself first, then as the prefix that describe puts
            // before the reason, for example "ValueError: " followed by a reason that must not be
            // empty.
            EXPECT_EQ(e.type_name(), p.typ);
            EXPECT_FALSE(e.reason().isEmpty());
            EXPECT_EQ(base::describe(e), QString::fromLatin1(p.typ) + QStringLiteral(": ") + e.reason());
        } catch (const std::exception& e) {
            // Reached by a standard exception that the base::Error handler above did not take; its
            // text is reported to show which one leaked through.
            ADD_FAILURE() << "not a base::Error: " << e.what();
        }
    }
}

}  // namespace
