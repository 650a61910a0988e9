#pragma once
#include <memory>
#include <string>

#include "platform/services/AlertDialog.h"
#include "platform/services/Camera.h"
#include "platform/services/FilePicker.h"
#include "platform/services/Mail.h"
#include "platform/services/Sound.h"
#include "platform/services/UrlOpener.h"

// The browser's device services (single-threaded: every answer comes from the
// app's queue).
namespace platform::web {

// The app's alerts as a dialog element of the page, read and answered like the
// desktop's: the cancel button is 0 and Escape presses it.
class WebAlertDialog : public AlertDialog {
public:
    bool available() const override { return true; }
    void show(int id, const std::string& title, const std::string& message, const std::string& cancelLabel,
              const std::vector<std::string>& buttons, std::function<void(AlertResult)> done) override;
};

// Web addresses in a new tab, phone numbers and mail links by the browser's own handling.
class WebUrlOpener : public UrlOpener {
public:
    void open(const std::string& url) override;
};

// The page's file input; the chosen file is copied into `folder` and handed on by path.
class WebFilePicker : public FilePicker {
public:
    explicit WebFilePicker(std::string folder) : _folder(std::move(folder)) {}
    void pickFile(const std::string& title, const std::string& startDir, const std::string& filter,
                  Done done) override;

private:
    std::string _folder;
};

// A photo through the page's file input with the camera offered (accept="image/*", capture).
class WebCamera : public Camera {
public:
    explicit WebCamera(std::string folder) : _folder(std::move(folder)) {}
    bool available() const override { return true; }
    void capture(std::function<void(CaptureResult)> done) override;

private:
    std::string _folder;
};

// Hands a mail's files and text to the phone's share sheet (the mail app among
// its targets) where the browser has the Web Share API; else saves the message
// as a download and tells the parent where it went.
class WebMailComposer : public MailComposer {
public:
    explicit WebMailComposer(AlertDialog& alert) : _alert(alert) {}
    bool available() const override { return true; }
    void compose(const Mail& mail) override;

    static constexpr const char* TITLE = "E-Mail";

private:
    void share(const Mail& mail, bool asked);
    void download(const Mail& mail);
    AlertDialog& _alert;
};

// The melodies through Web Audio.
class WebSound : public Sound {
public:
    std::unique_ptr<SoundPlayer> createPlayer() override;
};

// The file-input's accept list of a filter "Mimbelo-Sicherung (*.sqlar)": ".sqlar".
std::string acceptOf(const std::string& filter);

}  // namespace platform::web
