#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Node.h"
#include "platform/Scope.h"

namespace ui {

// A picture frame that shows a stored photo cropped to its square: the photo
// is scaled to cover the square and cut off by the skin's `msk`. Writing a new
// photo while an earlier one still loads shows only the latest.
class PhotoFrame : public platform::Node {
public:
    // Where a picture goes to cover a square: scaled uniformly, centred, unrounded.
    struct Cover {
        double scale, x, y, width, height;
    };
    static Cover cover(double square, double pictureWidth, double pictureHeight);

    ~PhotoFrame() override;

    // Shows the stored picture of that name once it has loaded.
    void setPhoto(const std::string& reference);
    // The photo shown now, or none.
    const platform::BitmapPtr& shownPhoto() const { return _shown; }
    const platform::Node& picture() const { return *_picture; }
    double square() const { return _square; }

    // The frame's size is its artwork's; a photo larger than the square does not count.
    double width() const override { return _frameWidth * scaleX(); }
    double height() const override { return _frameHeight * scaleY(); }

protected:
    PhotoFrame(const std::string& skin, double square);

private:
    void show(platform::BitmapPtr photo);

    double _square;
    double _frameWidth = 0, _frameHeight = 0;
    platform::NodePtr _picture;
    platform::BitmapPtr _shown;
    platform::Scope _load;
};

// The small frame of a report row.
class FrameSmall : public PhotoFrame {
public:
    static constexpr double PHOTO_WIDTH = 114;
    static constexpr double PHOTO_HEIGHT = 114;
    FrameSmall();
    const char* className() const override { return "FrameSmall"; }
};

}  // namespace ui
