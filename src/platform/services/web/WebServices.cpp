/*
 * Fills the service table with the browser's implementations, once the queue is set.
 */
#include "platform/services/web/WebServices.h"

#include "platform/services/web/WebBridge.h"
#include "platform/services/web/WebDevices.h"

namespace platform::web {

void fillServices(Services& services, MainQueue& queue, Ticker&) {
    setQueue(&queue);
    services.folders = std::make_unique<Folders>(PRIVATE_DIR, DOCUMENTS_DIR);
    services.clock = std::make_unique<SystemClock>();
    // Photos and picked files go under /tmp, outside the mounted /mimbelo, so persist() never
    // copies them.
    services.camera = std::make_unique<WebCamera>("/tmp");
    services.alert = std::make_unique<WebAlertDialog>();
    // The alert must exist by now, because the composer is built on a reference to it.
    services.mail = std::make_unique<WebMailComposer>(*services.alert);
    services.urls = std::make_unique<WebUrlOpener>();
    services.files = std::make_unique<WebFilePicker>("/tmp");
    services.sound = std::make_unique<WebSound>();
    services.clipboard = std::make_unique<DesktopClipboard>();
    services.persist = persist;
}

}  // namespace platform::web
