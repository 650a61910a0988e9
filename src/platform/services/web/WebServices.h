#pragma once
#include <functional>

#include "platform/services/Services.h"

namespace platform {

class MainQueue;
class Ticker;

namespace web {

// The folders the web build keeps its files in; both lie in the browser's
// persistent storage (IndexedDB) once loadStorage has finished.
inline constexpr const char* PRIVATE_DIR = "/mimbelo/daten";
inline constexpr const char* DOCUMENTS_DIR = "/mimbelo/dokumente";

// Mounts the browser's persistent storage at the two folders, loads what it
// holds into them, asks the browser to keep it (navigator.storage.persist())
// and then calls `ready` from the event loop. Nothing may open a file in the
// folders before `ready`.
void loadStorage(std::function<void()> ready);

// Starts copying everything written to the folders so far to the persistent
// storage and answers 0 once it is there, or an errno (ENOSPC when the browser
// refused it for want of space). Answers come from the event loop; calls while
// a copy runs are answered by the copy after it. The persist step of every save.
void persist(std::function<void(int error)> done);

// Fills every device service of `services` except the log, the key-value
// stores and exitApp (which the host sets as on the desktop) with the
// browser's implementations, for the folders loadStorage mounted.
void fillServices(Services& services, MainQueue& queue, Ticker& ticker);

}  // namespace web
}  // namespace platform
