/*
 * Fills the service set with the desktop implementations, which need neither the queue nor the
 * ticker passed in. The order matters in one place: the mail composer is built from the folders
 * and the alert.
 */
#include <QStandardPaths>

#include "host/DeviceServices.h"
#include "host/Host.h"

void fillDeviceServices(platform::Services& services, const HostOptions& options, platform::MainQueue&,
                        platform::Ticker&) {
    services.folders = std::make_unique<platform::Folders>(
        platform::Folders::standard(options.dataDir, options.documentsDir));
    services.clock = std::make_unique<platform::SystemClock>();
    services.camera = std::make_unique<platform::DesktopCamera>();
    services.alert = std::make_unique<platform::DesktopAlertDialog>();
    // Dereferences the folders and the alert dialog, so both must be set above this line.
    services.mail = std::make_unique<platform::DesktopMailComposer>(services.folders->documentsPath("Entwuerfe"),
                                                                    *services.alert);
    services.urls = std::make_unique<platform::DesktopUrlOpener>();
    services.files = std::make_unique<platform::DesktopFilePicker>();
    services.sound = std::make_unique<platform::DesktopSound>(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString());
    services.clipboard = std::make_unique<platform::DesktopClipboard>();
}
