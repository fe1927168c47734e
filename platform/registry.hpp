#pragma once
// Per-user string values that Windows keeps in the registry under
// HKEY_CURRENT_USER\Software\<organisation>\<application>. Elsewhere the same
// values live in a QSettings store in the native format. The store is an
// interface so that tests (and callers that must not touch the user's real
// registry) can substitute their own.

#include <memory>
#include <optional>

#include <QString>

namespace platform {

class RegistryStore {
public:
    virtual ~RegistryStore() = default;
    virtual std::optional<QString> read(const QString& name) = 0;
    // Returns false when the value could not be written.
    virtual bool write(const QString& name, const QString& value) = 0;
};

// The user's store for organisation/application: the registry on Windows, a
// QSettings native-format store elsewhere.
std::unique_ptr<RegistryStore> user_registry(const QString& organisation, const QString& application);

// A store backed by an INI file (for tests and portable set-ups).
std::unique_ptr<RegistryStore> ini_registry(const QString& path);

}  // namespace platform
