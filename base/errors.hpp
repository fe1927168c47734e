#pragma once
// Refusals are exceptions that carry the reason as text. Every exception the
// project throws derives from base::Error, which adds a stable type name
// (the kind of failure, e.g. "ValueError" or "DXFStructureError") that
// messages shown to the user may print beside the reason.

#include <stdexcept>
#include <string>

#include <QString>

namespace base {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& reason, std::string type_name = "Error")
        : std::runtime_error(reason), type_name_(std::move(type_name)) {}
    explicit Error(const QString& reason, std::string type_name = "Error")
        : Error(reason.toStdString(), std::move(type_name)) {}

    // Stable name of the failure kind.
    const std::string& type_name() const noexcept { return type_name_; }
    // The reason as Unicode text (what() holds it as UTF-8).
    QString reason() const { return QString::fromUtf8(what()); }

private:
    std::string type_name_;
};

// The common kinds. Modules add their own by deriving from Error.
struct ValueError : Error {
    explicit ValueError(const std::string& r) : Error(r, "ValueError") {}
    explicit ValueError(const QString& r) : Error(r, "ValueError") {}

protected:
    // For kinds of invalid value that carry a name of their own.
    ValueError(const QString& r, std::string type_name) : Error(r, std::move(type_name)) {}
};
struct KeyError : Error {
    explicit KeyError(const std::string& r) : Error(r, "KeyError") {}
    explicit KeyError(const QString& r) : Error(r, "KeyError") {}
};
// An index outside a sequence (Python's IndexError).
struct IndexError : Error {
    explicit IndexError(const std::string& r) : Error(r, "IndexError") {}
    explicit IndexError(const QString& r) : Error(r, "IndexError") {}
};
struct IOError : Error {
    explicit IOError(const std::string& r) : Error(r, "OSError") {}
    explicit IOError(const QString& r) : Error(r, "OSError") {}
};
// A name that is not known, e.g. an unknown codec (Python's LookupError).
struct LookupError : Error {
    explicit LookupError(const std::string& r) : Error(r, "LookupError") {}
    explicit LookupError(const QString& r) : Error(r, "LookupError") {}
};
struct TimeoutError : Error {
    explicit TimeoutError(const std::string& r) : Error(r, "TimeoutError") {}
    explicit TimeoutError(const QString& r) : Error(r, "TimeoutError") {}
};

// The reason of any exception as Unicode text (what() is UTF-8).
inline QString reason_of(const std::exception& e) { return QString::fromUtf8(e.what()); }

// "Type: reason" for any exception, for logs and message boxes.
inline QString describe(const std::exception& e) {
    if (auto* be = dynamic_cast<const Error*>(&e))
        return QString::fromStdString(be->type_name()) + QStringLiteral(": ") + be->reason();
    return QString::fromUtf8(e.what());
}

}  // namespace base
