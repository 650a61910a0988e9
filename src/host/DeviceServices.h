#pragma once

#include "platform/services/Services.h"

struct HostOptions;
namespace platform {
class MainQueue;
class Ticker;
}  // namespace platform

// The device's own services for a host that is not scripted: the desktop's
// in DesktopServices.cpp, the browser's in web/WebDeviceServices.cpp. Fills
// every service but the log, the key-value stores and exitApp.
void fillDeviceServices(platform::Services& services, const HostOptions& options, platform::MainQueue& queue,
                        platform::Ticker& ticker);
