#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/TextField.h"
#include "ui/TextStyle.h"

namespace ui {

// The app's one text widget: static captions, headlines, intros and editable
// fields. Single-line labels size themselves to their text; multi-line labels
// keep the width their owner gives and adjust their height.
class Label : public platform::TextField {
public:
    explicit Label(const TextStyle& look);

    // Alignment of the present and later text.
    void setAlign(platform::TextAlign align) { TextField::setAlign(align); }
    void setSize(double size) { TextField::setSize(size); }
    double getSize() const { return size(); }

    const char* className() const override { return "Label"; }

    // The text of an untouched editable field.
    static constexpr const char* PLACEHOLDER = "...";
};

// The size a single-line display label of one text size and font gets for a
// text, found by one label that keeps no layout between texts, so that texts
// can be placed without a label each.
class LabelMeasure {
public:
    LabelMeasure(double size, const std::string& font);
    platform::Size operator()(const std::string& text);

private:
    std::shared_ptr<Label> _label;
};

}  // namespace ui
