/*
 * Builds a report row whose titles and body can come later than the row itself. The constructor
 * parks texts and icons in _titles; showTitles turns them into nodes, at once for Build::Whole or
 * when called later, and empties _titles, which tells the other methods which state the row is in.
 * Heights all come from rowHeight, so the static measurements and a built row's layout follow one
 * formula.
 */
#include "ui/ReportItem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "ui/BitmapSprite.h"
#include "ui/Effects.h"
#include "ui/FrameSmall.h"
#include "ui/Label.h"
#include "ui/PhotoItem.h"
#include "ui/TapTracker.h"
#include "ui/Style.h"

namespace ui {

namespace {

constexpr double RIGHT_ICON_X = 370;

std::shared_ptr<ui::Label> titleLabel(const std::string& text, double size = ReportItem::TITLE_SIZE) {
    auto l = std::make_shared<ui::Label>(style::rowCaption(size));
    l->setDropShadow(ui::captionShadow());
    l->setText(text);
    return l;
}

std::shared_ptr<ui::Label> bodyLabel() {
    return std::make_shared<ui::Label>(style::body(32).color(style::WHITE).multiline());
}

}  // namespace

// The measurer is shared by all calls, so this must not run on two threads at once. The width goes
// in first, since it decides the wrapping.
double ReportItem::bodyTextHeight(const std::string& body, double width) {
    // One label measures every row's body; its layout is dropped after each.
    static const auto measurer = bodyLabel();
    measurer->setWidth(width);
    measurer->setText(body);
    const double h = measurer->textHeight();
    measurer->setText({});
    return h;
}

// Runs from 10 right of the frame, or from 20 without one, to 20 before the edge: art 600 wide
// with a frame ending at 130 leaves 440, without a frame 560.
double ReportItem::bodyWidth(double artWidth, std::optional<platform::Rect> frame) {
    return artWidth - (frame ? frame->right() + 10 : 20) - 20;
}

// Reads the fixed measures off a throwaway skin, so heights can be worked out without building a
// row. The marker gives only the frame's place; the size comes from a FrameSmall.
ReportItem::Shape ReportItem::shape() {
    const auto skin = std::make_shared<platform::Node>();
    App::assets().skinInto(*skin, "ReportItem");
    const auto bg = std::dynamic_pointer_cast<platform::BitmapNode>(skin->childByName("bg"));
    const auto marker = skin->childByName("frame");
    const FrameSmall frame;
    return {skin->childByName("line")->y(), {marker->x(), marker->y(), frame.width(), frame.height()}, bg->width(),
            bg->bitmap()->width()};
}

double ReportItem::heightOf(const Shape& shape, const std::string& body, bool picture) {
    std::optional<platform::Rect> frame;
    if (picture) frame = shape.frame;
    std::optional<double> bodyHeight;
    if (!body.empty()) bodyHeight = bodyTextHeight(body, bodyWidth(shape.artWidth, frame));
    return rowHeight(shape.lineY, bodyHeight, frame);
}

// Reckons the line count from the letters instead of laying the text out. With a mean advance of
// 15 and 560 to fill, 60 letters need 900 and count as 2 lines. Word breaks are not considered, so
// the true count can differ.
double ReportItem::estimatedHeightOf(const Shape& shape, const std::string& body, bool picture) {
    std::optional<platform::Rect> frame;
    if (picture) frame = shape.frame;
    if (body.empty()) return rowHeight(shape.lineY, std::nullopt, frame);
    // Measured once: a line's height, the step to the next, a letter's mean advance.
    static const auto [first, step, advance] = [] {
        // Two lines less one give the step, free of whatever a single line has besides; at 1e6
        // wide neither text wraps.
        const double one = bodyTextHeight("A", 1e6), two = bodyTextHeight("A\nA", 1e6);
        // Plain ASCII, so size() in bytes is also the number of letters.
        const std::string sample = "Hat heute viel getrunken und gut geschlafen, morgens etwas Fieber.";
        auto label = std::make_shared<ui::Label>(style::body(32));
        label->setText(sample);
        return std::tuple{one, two - one, label->width() / static_cast<double>(sample.size())};
    }();
    const double width = bodyWidth(shape.artWidth, frame);
    std::size_t lines = 0, letters = 0;
    auto endLine = [&] { lines += std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(letters * advance / width))); };
    // Counts UTF-8 characters, not bytes: a two-byte letter such as ü adds one.
    for (const unsigned char c : body) {
        if (c == '\n') {
            endLine();
            letters = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++letters;  // a character's first byte
        }
    }
    // Counts the text after the last line break, so lines is at least 1 and lines - 1 cannot wrap
    // round.
    endLine();
    return rowHeight(shape.lineY, first + step * static_cast<double>(lines - 1), frame);
}

// Ends 10 before the right column: 250 with a left icon, 340 without.
double ReportItem::leftTitleRoom(bool leftIcon) { return RIGHT_ICON_X - 10 - (leftIcon ? 110 : 20); }

double ReportItem::leftTitleWidth(const std::string& text, double size) {
    static const auto measurer = titleLabel({});
    measurer->setSize(size);
    measurer->setText(text);
    const double w = measurer->width();
    measurer->setText({});
    return w;
}

// Refers into _titles until showTitles runs and destroys that record, so the reference must not be
// held across that call.
const std::string& ReportItem::leftText() const {
    static const std::string none;
    if (_titles) return _titles->leftText;
    return _leftLabel ? _leftLabel->text() : none;
}

void ReportItem::setLeftTitleSize(double size, double ownSize) {
    if (_titles) {
        _titles->leftSize = {size, ownSize};
    } else if (_leftLabel) {
        _leftLabel->setSize(ownSize);
        // The centre is taken at the title's own size, for which placeTitles chose y, and then
        // kept: y 30 and height 40 give 50, so a height of 28 moves y to 36.
        const double centre = _leftLabel->y() + _leftLabel->height() / 2;
        _leftLabel->setSize(size);
        _leftLabel->setY(centre - _leftLabel->height() / 2);
    }
}

// With lineY 100, a body 80 high ends the row at 210 and a frame whose bottom is 240 ends it at
// 260; with both, the larger wins. A row with neither is 100 high.
double ReportItem::rowHeight(double lineY, std::optional<double> bodyTextHeight, std::optional<platform::Rect> frame) {
    const double bodyBottom = bodyTextHeight ? lineY + 10 + *bodyTextHeight + 20 : 0;
    const double frameBottom = frame ? frame->bottom() + 20 : 0;
    if (bodyTextHeight && frame) return std::max(bodyBottom, frameBottom);
    if (bodyTextHeight) return bodyBottom;
    if (frame) return frameBottom;
    return 100;
}

ReportItem::ReportItem(std::int64_t id, platform::BitmapPtr leftIcon, const std::string& leftText, platform::BitmapPtr rightIcon,
                       const std::string& rightText, const std::string& body, const std::string& picture, Build build)
    : _id(id), _titles(std::make_unique<Titles>(Titles{std::move(leftIcon), std::move(rightIcon), leftText, rightText, body})) {
    setButtonMode(true);
    setFocusRole(platform::FocusRole::ListItem);
    setMouseChildren(false);
    App::assets().skinInto(*this, "ReportItem");
    _bg = std::dynamic_pointer_cast<platform::BitmapNode>(childByName("bg"));
    _line = childByName("line");

    // The skin marks where the small frame goes; only a row with a picture has one.
    const auto marker = childByName("frame");
    if (!picture.empty()) {
        _frame = std::make_shared<FrameSmall>();
        _frame->setName("frame");
        _frame->setPosition(marker->x(), marker->y());
        // Takes the marker's index while the marker is still a child, so the frame inherits its
        // place in the drawing order.
        addChildAt(_frame, childIndex(marker.get()));
        _frame->setPhoto(picture);
    }
    removeChild(marker);

    // Needs _bg, _line and _frame set. A row not built whole only measures its body, so it has its
    // full height before the text exists as a node.
    if (build == Build::Whole) showTitles();
    else if (!body.empty()) _titles->bodyHeight = bodyTextHeight(body, bodyWidth());
    layout();
    _tap = std::make_unique<ui::TapTracker>(*this, [this] { dispatchEvent(ReportEvent(_id)); });
}

ReportItem::~ReportItem() = default;

void ReportItem::showTitles() {
    if (!_titles) return;
    // Moved out first, so that setLeftTitleSize below acts on the new label rather than on the
    // record. A second call finds nothing and returns.
    const auto t = std::move(_titles);
    if (t->leftIcon) addChild(_leftIcon = std::make_shared<ui::BitmapSprite>(t->leftIcon));
    if (!t->leftText.empty()) addChild(_leftLabel = titleLabel(t->leftText));
    if (t->rightIcon) addChild(_rightIcon = std::make_shared<ui::BitmapSprite>(t->rightIcon));
    if (!t->rightText.empty()) addChild(_rightLabel = titleLabel(t->rightText));
    placeTitles();
    if (t->leftSize) setLeftTitleSize(t->leftSize->first, t->leftSize->second);
    if (!t->body.empty()) addBody(t->body);
}

void ReportItem::addBody(const std::string& text) {
    _body = bodyLabel();
    _body->setWidth(bodyWidth());  // wrapped once, at its final width
    _body->setText(text);
    _body->setPosition(_frame ? _frame->x() + _frame->width() + 10 : 20, _line->y() + 10);
    addChild(_body);
}

double ReportItem::width() const { return _bg->width(); }
double ReportItem::height() const { return _bg->height(); }

std::optional<platform::Rect> ReportItem::frameRect() const {
    if (!_frame) return std::nullopt;
    return platform::Rect{_frame->x(), _frame->y(), _frame->width(), _frame->height()};
}

double ReportItem::bodyWidth() const { return bodyWidth(_bg->bitmap()->width(), frameRect()); }

// Centres icons and titles between the row's top and the line: with the line at 100, an icon 60
// high sits at 20. A right title without an icon takes the left title's y, so the two stay level.
void ReportItem::placeTitles() {
    const double L = _line->y();
    if (_leftIcon) _leftIcon->setPosition(20, (L - _leftIcon->height()) * 0.5);
    if (_leftLabel) {
        const double h = _leftLabel->textHeight();
        if (_leftIcon) _leftLabel->setPosition(110, _leftIcon->y() + (_leftIcon->height() - h) * 0.5);
        else _leftLabel->setPosition(20, (L - h) * 0.5);
    }
    if (_rightIcon) _rightIcon->setPosition(RIGHT_ICON_X, (L - _rightIcon->height()) * 0.5);
    if (_rightLabel) {
        const double h = _rightLabel->textHeight();
        if (_rightIcon)
            _rightLabel->setPosition(_rightIcon->x() + _rightIcon->width() + 10,
                                     _rightIcon->y() + (_rightIcon->height() - h) * 0.5);
        else _rightLabel->setPosition(RIGHT_ICON_X, _leftLabel ? _leftLabel->y() : (L - h) * 0.5);
    }
}

void ReportItem::layout() {
    const double L = _line->y();
    const bool hasBody = _body || (_titles && !_titles->body.empty());
    _line->setVisible(_frame || hasBody);
    placeTitles();
    const std::optional<platform::Rect> frame = frameRect();
    std::optional<double> bodyHeight;
    if (_body) {
        const double x = frame ? frame->right() + 10 : 20;
        _body->setPosition(x, L + 10);
        if (_body->width() != bodyWidth()) _body->setWidth(bodyWidth());
        bodyHeight = _body->textHeight();
    } else if (hasBody) {
        // The body is not a node yet; the constructor measured it.
        bodyHeight = _titles->bodyHeight;
    }
    _bg->setStretchedHeight(rowHeight(L, bodyHeight, frame), ui::ROW_CAP);
}

}  // namespace ui
