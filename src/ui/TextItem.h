#pragma once
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Event.h"
#include "platform/Node.h"

namespace ui {
class Label;
class BitmapSprite;
class TapTracker;

// Raised by a text row each time its field loses the focus; bubbles.
class TextItemEvent : public platform::Event {
public:
    static constexpr const char* TEXT_CHANGED = "text_changed";
    // The row grew or shrank while being typed in (bubbles): owners make room.
    static constexpr const char* RESIZED = "text_item_resized";
    explicit TextItemEvent(const char* type = TEXT_CHANGED) : Event(type, true) {}
};

// The free-text row of the forms: an icon and a title on top, below them an
// editable field that wraps one paragraph over as many lines as it needs. The
// background (`Box`) keeps its width and grows with the text.
class TextItem : public platform::Node {
public:
    static constexpr const char* PLACEHOLDER = "...";

    TextItem(const std::string& title, std::string value, const std::string& text, platform::BitmapPtr icon);
    TextItem(const std::string& title, std::string value, platform::BitmapPtr icon);
    ~TextItem() override;

    const std::string& value() const { return _value; }
    // The field's text as it stands, the placeholder "..." included.
    const std::string& text() const;
    // Sets the text and lays the row out; raises nothing.
    void setText(const std::string& text);

    const std::shared_ptr<ui::Label>& field() const { return _field; }
    const std::shared_ptr<ui::Label>& title() const { return _title; }
    double backgroundHeight() const { return _boxHeight; }
    // While raised for editing, the place the row keeps among its siblings; else -1.
    int editIndex() const { return _editIndex; }

    const char* className() const override { return "TextItem"; }

private:
    void layout();
    void buildBox();
    void setBoxHeight(double h);
    void focusIn();
    void focusOut();

    std::string _value;
    std::shared_ptr<ui::BitmapSprite> _icon;
    std::shared_ptr<ui::Label> _title;
    std::shared_ptr<ui::Label> _field;
    // The background in three slices: the top and bottom keep their artwork,
    // the middle stretches.
    std::shared_ptr<ui::BitmapSprite> _box;
    double _boxWidth = 0, _boxHeight = 0;
    std::unique_ptr<ui::TapTracker> _tap;
    int _editIndex = -1;  // the row's place among its siblings while it is raised for editing
};

}  // namespace ui
