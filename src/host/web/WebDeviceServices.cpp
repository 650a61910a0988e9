/*
 * Fills the device services from the web platform's own; the host options go unused.
 */
#include "host/DeviceServices.h"
#include "platform/services/web/WebServices.h"

void fillDeviceServices(platform::Services& services, const HostOptions&, platform::MainQueue& queue,
                        platform::Ticker& ticker) {
    platform::web::fillServices(services, queue, ticker);
}
