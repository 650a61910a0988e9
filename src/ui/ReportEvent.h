#pragma once
#include <cstdint>

#include "platform/Event.h"

namespace ui {

// A tap on a report row, with the id of the record it shows; bubbles.
class ReportEvent : public platform::Event {
public:
    static constexpr const char* REPORT_SELECTED = "report_selected";
    explicit ReportEvent(std::int64_t id = -1) : Event(REPORT_SELECTED, true), _id(id) {}
    std::int64_t id() const { return _id; }

private:
    std::int64_t _id;
};

}  // namespace ui
