// The user's assignments of devices to COM1..COM4, in vorn/ports.ini under the user's
// configuration folder (where the platform keeps such files: ~/.config on Linux, the roaming
// application data on Windows).
#include <QSettings>
#include <QString>
#include <memory>

#include "platform/comm/comm.h"

namespace comm {
namespace {

std::string settingsFolder;

// A settings object on the file, made for each use so that every read sees what the last write
// left (several programs may share the file).
std::unique_ptr<QSettings> openSettings() {
    if (!settingsFolder.empty()) {
        const QString file = QString::fromStdString(settingsFolder) + QStringLiteral("/vorn/ports.ini");
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vorn"),
                                       QStringLiteral("ports"));
}

QString key(int index) { return QStringLiteral("ports/COM%1").arg(index + 1); }

}  // namespace

void setSettingsFolder(const std::string& folder) { settingsFolder = folder; }

std::string assignedDevice(int index) {
    if (index < 0 || index > 3) return {};
    return openSettings()->value(key(index)).toString().toStdString();
}

bool assignDevice(int index, const std::string& device) {
    if (index < 0 || index > 3) return false;
    const auto settings = openSettings();
    if (device.empty())
        settings->remove(key(index));
    else
        settings->setValue(key(index), QString::fromStdString(device));
    settings->sync();
    return settings->status() == QSettings::NoError;
}

}  // namespace comm
