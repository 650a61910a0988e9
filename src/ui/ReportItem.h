#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"
#include "platform/Node.h"
#include "ui/ReportEvent.h"

namespace platform {
class BitmapNode;
}

namespace ui {
class Label;
class TapTracker;

class FrameSmall;

// One stored record in a list: a top band with an icon and a title on the
// left and an icon and a time on the right, then, below a separator line, an
// optional body text and an optional small photo. Its height follows its
// content. A tap raises ReportEvent with the record's id.
class ReportItem : public platform::Node {
public:
    // The height of a row whose top band ends at `lineY`, given its body text
    // height (none without a body) and the frame's rectangle (none without a photo).
    static double rowHeight(double lineY, std::optional<double> bodyTextHeight, std::optional<platform::Rect> frame);

    // How much a new row builds: everything, or all but its top band's icons
    // and titles and its body text, which come with showTitles() (the row's
    // size is the same).
    enum class Build { Whole, TitlesWhenShown };

    // The height of a body text wrapped at `width`, as the row's body label has it.
    static double bodyTextHeight(const std::string& body, double width);
    // The width a body has, given the art's width and the frame's rectangle
    // (none without a photo).
    static double bodyWidth(double artWidth, std::optional<platform::Rect> frame);

    // What every row shares, read from the skin: where the line and the small
    // frame stand, the frame's size, the row's width and its art's width.
    struct Shape {
        double lineY = 0;
        platform::Rect frame;
        double width = 0, artWidth = 0;
    };
    static Shape shape();
    // The height of a row with that body (empty for none), with a picture or
    // without, as it has once built; nothing is built.
    static double heightOf(const Shape& shape, const std::string& body, bool picture);
    // The same from the body's length alone, without laying its text out: the
    // place a long list gives a row until it is built and measured.
    static double estimatedHeightOf(const Shape& shape, const std::string& body, bool picture);
    // The size of the left title and the room it has before the right icon,
    // given whether the row has a left icon.
    static constexpr double TITLE_SIZE = 36;
    static double leftTitleRoom(bool leftIcon);
    // The width of a left title at `size`, as the row's title label has it.
    static double leftTitleWidth(const std::string& text, double size);
    // Sets the left title's size, now or for when the band is built; its
    // centre stays where it is at `ownSize`, the size the title fits at alone.
    void setLeftTitleSize(double size, double ownSize);
    bool hasLeftIcon() const { return _leftIcon || (_titles && _titles->leftIcon); }
    bool hasRightIcon() const { return _rightIcon || (_titles && _titles->rightIcon); }
    const std::string& leftText() const;

    ReportItem(std::int64_t id = -1, platform::BitmapPtr leftIcon = nullptr, const std::string& leftText = {},
               platform::BitmapPtr rightIcon = nullptr, const std::string& rightText = {},
               const std::string& body = {}, const std::string& picture = {}, Build build = Build::Whole);
    ~ReportItem() override;

    // Builds the top band and body of a row made with TitlesWhenShown; nothing otherwise.
    void showTitles();

    std::int64_t id() const { return _id; }
    // The row's size is its background's.
    double width() const override;
    double height() const override;

    // The parts, for owners and tests; absent parts are null (a row without a
    // picture has no frame).
    const platform::Node& line() const { return *_line; }
    const FrameSmall* frame() const { return _frame.get(); }
    const std::shared_ptr<platform::BitmapNode>& leftIcon() const { return _leftIcon; }
    const std::shared_ptr<platform::BitmapNode>& rightIcon() const { return _rightIcon; }
    const std::shared_ptr<ui::Label>& leftLabel() const { return _leftLabel; }
    const std::shared_ptr<ui::Label>& rightLabel() const { return _rightLabel; }
    const std::shared_ptr<ui::Label>& body() const { return _body; }
    const char* className() const override { return "ReportItem"; }

private:
    void layout();
    void placeTitles();
    double bodyWidth() const;  // beside the frame, if any
    std::optional<platform::Rect> frameRect() const;

    struct Titles {
        platform::BitmapPtr leftIcon, rightIcon;
        std::string leftText, rightText, body;
        double bodyHeight = 0;
        std::optional<std::pair<double, double>> leftSize;  // size and own size, set by the owner
    };
    void addBody(const std::string& text);

    std::int64_t _id;
    std::shared_ptr<platform::BitmapNode> _bg;
    platform::NodePtr _line;
    std::shared_ptr<FrameSmall> _frame;
    std::shared_ptr<platform::BitmapNode> _leftIcon, _rightIcon;
    std::shared_ptr<ui::Label> _leftLabel, _rightLabel, _body;
    std::unique_ptr<ui::TapTracker> _tap;
    std::unique_ptr<Titles> _titles;  // not yet shown, with the body
};

}  // namespace ui
