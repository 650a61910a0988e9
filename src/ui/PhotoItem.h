#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/Scope.h"

namespace platform {
class BitmapNode;
struct CaptureResult;
}  // namespace platform

namespace ui {
class Label;
class TapTracker;

// Row backgrounds drawn at another height keep their rounded top and bottom
// this many units high and stretch the band between them.
constexpr double ROW_CAP = 30;

// Raised by a photo row whenever it has received a new picture; bubbles.
class PhotoItemEvent : public platform::Event {
public:
    static constexpr const char* PHOTO_TAKEN = "photo_taken";
    PhotoItemEvent() : Event(PHOTO_TAKEN, true) {}
};

// The form row that holds a photo. A tap opens the camera's capture screen;
// the picture is shown fitted into the picture area above the caption band,
// and the row grows by that area.
class PhotoItem : public platform::Node {
public:
    static constexpr double BAND_HEIGHT = 100;

    // Where a picture goes in an area: scaled uniformly to fit wholly inside,
    // centred, unrounded.
    struct Fit {
        double scale, x, y, width, height;
    };
    static Fit fitInside(double areaWidth, double areaHeight, double pictureWidth, double pictureHeight);

    PhotoItem(const std::string& caption, std::string value, platform::NodePtr leftIcon = nullptr,
              platform::NodePtr rightIcon = nullptr, platform::BitmapPtr picture = nullptr);
    ~PhotoItem() override;

    const std::string& value() const { return _value; }
    const platform::BitmapPtr& picture() const { return _photo; }
    // Shows a picture, or none; raises nothing.
    void setPicture(platform::BitmapPtr picture);
    // Loads a stored picture; once it has loaded, shows it and raises PHOTO_TAKEN.
    void loadPath(const std::string& reference);

    // The row's size is its background's.
    double width() const override;
    double height() const override;

    // The picture area of the artwork, in the row's units.
    const platform::Rect& pictureArea() const { return _area; }
    const ui::Label& caption() const { return *_caption; }
    const platform::NodePtr& leftIcon() const { return _leftIcon; }
    const platform::NodePtr& rightIcon() const { return _rightIcon; }
    const char* className() const override { return "PhotoItem"; }

private:
    void layout();
    void openCamera();
    void received(platform::BitmapPtr picture);

    std::string _value;
    platform::BitmapPtr _photo;
    platform::Scope _load;  // the latest picture wins over pending loads
    std::shared_ptr<platform::BitmapNode> _bg;
    platform::NodePtr _msk, _holder;
    platform::Rect _area;
    std::shared_ptr<ui::Label> _caption;
    platform::NodePtr _leftIcon, _rightIcon;
    std::unique_ptr<ui::TapTracker> _tap;
};

}  // namespace ui
