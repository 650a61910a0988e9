#pragma once
#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/Bitmap.h"
#include "platform/Node.h"
#include "ui/ListEvent.h"

namespace ui {
class Label;
class TapTracker;

// The tappable row: a background by style, an optional icon on each side and a
// caption of one or more lines. A tap raises ListEvent with the value key.
// Nothing is drawn until the style is set (List does that; a row on its own
// gets "single" from its owner).
class ListItem : public platform::Node {
public:
    static constexpr const char* SINGLE = "single";
    static constexpr const char* TOP = "top";
    static constexpr const char* MIDDLE = "middle";
    static constexpr const char* BOTTOM = "bottom";
    static constexpr std::array<const char*, 4> TYPES = {SINGLE, TOP, MIDDLE, BOTTOM};
    // A single row that acts rather than shows an entry (deleting): its own
    // light body with a red edge and red caption.
    static constexpr const char* ACTION = "action";

    // An icon as given to the constructor: any node, a bitmap (shown as a
    // sprite), or none.
    struct Icon {
        platform::NodePtr node;
        Icon(std::nullptr_t = nullptr) {}
        Icon(platform::BitmapPtr bitmap);
        template <class T, std::enable_if_t<std::is_base_of_v<platform::Node, T>, int> = 0>
        Icon(std::shared_ptr<T> n) : node(std::move(n)) {}
    };

    ListItem(const std::string& text, std::string value, Icon leftIcon = nullptr, Icon rightIcon = nullptr,
             double letterSpacing = 0, double lineSpacing = -8, double fontSize = 36);
    ~ListItem() override;

    const std::string& type() const { return _type; }
    void setType(const std::string& type);
    const std::string& value() const { return _value; }
    const std::string& text() const;
    void setText(const std::string& text);

    // The nodes shown, or null.
    const platform::NodePtr& leftIcon() const { return _iconLeft; }
    const platform::NodePtr& rightIcon() const { return _iconRight; }
    // Replaces the icon with a new sprite of the bitmap (null removes it).
    void setLeftIcon(platform::BitmapPtr bitmap);
    void setRightIcon(platform::BitmapPtr bitmap);

    const std::shared_ptr<ui::Label>& label() const { return _label; }
    // The background asset of a style; any unknown style has the single row's.
    static const char* backgroundAsset(const std::string& type);

    const char* className() const override { return "ListItem"; }

private:
    void redraw();
    static platform::NodePtr sprite(platform::BitmapPtr bitmap);

    std::string _value;
    std::string _type;
    std::shared_ptr<ui::Label> _label;
    double _lineSpacing;  // as given; several lines keep at least the font's own spacing
    double _fontSize;     // as given; a caption that does not fit its row is set smaller
    platform::NodePtr _iconLeft, _iconRight;
    std::unique_ptr<ui::TapTracker> _tap;
};

}  // namespace ui
