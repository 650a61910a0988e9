#pragma once
#include <optional>
#include <string>

#include "platform/Event.h"

namespace ui {

// A tap on a row. It bubbles, so the owner of a list listens on the list and
// hears every row; the row that raised it is the target.
class ListEvent : public platform::Event {
public:
    static constexpr const char* ITEM_SELECTED = "list_item_selected";

    explicit ListEvent(std::optional<std::string> value = std::nullopt)
        : Event(ITEM_SELECTED, true), _value(std::move(value)) {}

    // The row's value key; none for rows that carry none (the date row).
    const std::optional<std::string>& value() const { return _value; }

private:
    std::optional<std::string> _value;
};

}  // namespace ui
