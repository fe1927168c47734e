#include "platform/registry.hpp"

#include <QSettings>

namespace platform {
namespace {

class SettingsStore : public RegistryStore {
public:
    explicit SettingsStore(std::unique_ptr<QSettings> s) : s_(std::move(s)) {}
    std::optional<QString> read(const QString& name) override {
        s_->sync();
        QVariant v = s_->value(name);
        if (!v.isValid()) return std::nullopt;
        return v.toString();
    }
    bool write(const QString& name, const QString& value) override {
        s_->setValue(name, value);
        s_->sync();
        return s_->status() == QSettings::NoError;
    }

private:
    std::unique_ptr<QSettings> s_;
};

}  // namespace

std::unique_ptr<RegistryStore> user_registry(const QString& organisation, const QString& application) {
    // On Windows the native QSettings format is the registry key
    // HKEY_CURRENT_USER\Software\<organisation>\<application>.
    return std::make_unique<SettingsStore>(
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation, application));
}

std::unique_ptr<RegistryStore> ini_registry(const QString& path) {
    return std::make_unique<SettingsStore>(std::make_unique<QSettings>(path, QSettings::IniFormat));
}

}  // namespace platform
