#pragma once
#include <functional>
#include <memory>

#include "platform/services/AlertDialog.h"
#include "platform/services/Camera.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Clock.h"
#include "platform/services/FilePicker.h"
#include "platform/services/Folders.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/Mail.h"
#include "platform/services/Sound.h"
#include "platform/services/UrlOpener.h"

namespace platform {

// The device services the app calls on, all behind interfaces: the desktop
// host fills them with real implementations, tests and scripts with scripted ones.
struct Services {
    std::unique_ptr<Folders> folders;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<AlertDialog> alert;
    std::unique_ptr<MailComposer> mail;
    std::unique_ptr<FilePicker> files;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<KeyValueStore> stores;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<Log> log;
    std::unique_ptr<Clipboard> clipboard;
    std::function<void()> exitApp;
    // Where the folders need a step beyond the file system to keep what was
    // written (the web build's browser storage): starts it and answers 0 once
    // all written so far is kept, or an errno. Empty on the desktop.
    std::function<void(std::function<void(int error)> done)> persist;
};

}  // namespace platform
