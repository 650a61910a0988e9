#pragma once
#include <functional>
#include <string>

#include <QString>

#include "platform/Bitmap.h"

namespace platform {

class MainQueue;

struct CaptureResult {
    enum class Status { Picture, Cancelled, Error };
    Status status = Status::Cancelled;
    BitmapPtr picture;  // with Status::Picture
};

// The device camera's capture screen for one still picture. The answer comes
// later, on the UI thread.
class Camera {
public:
    virtual ~Camera() = default;
    virtual bool available() const = 0;
    virtual void capture(std::function<void(CaptureResult)> done) = 0;
};

// The photo dialog's filter, "Bilder (*.jpg ...)": the photo formats this
// system's Qt can read.
std::string photoFilter();

// A photo file as a bitmap, turned as the photo says; null when it cannot be read.
BitmapPtr loadPicture(const QString& path);

// Desktop: a file dialog that picks a photo.
class DesktopCamera : public Camera {
public:
    bool available() const override { return true; }
    void capture(std::function<void(CaptureResult)> done) override;
};

// Tests and scripts: returns a preset picture, a cancel or an error.
class ScriptedCamera : public Camera {
public:
    enum class Mode { Picture, Cancel, Error, Absent };
    explicit ScriptedCamera(MainQueue& queue) : _queue(queue) {}
    void setPicture(const std::string& path) { _mode = Mode::Picture, _path = path; }
    void setMode(Mode mode) { _mode = mode; }
    bool available() const override { return _mode != Mode::Absent; }
    void capture(std::function<void(CaptureResult)> done) override;

private:
    MainQueue& _queue;
    Mode _mode = Mode::Cancel;
    std::string _path;
};

}  // namespace platform
