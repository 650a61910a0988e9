#pragma once
#include "platform/Event.h"

// A tap on a report row, with the id of the record it shows; bubbles.
class ReportEvent : public platform::Event {
public:
    static constexpr const char* REPORT_SELECTED = "report_selected";
    explicit ReportEvent(int id = -1) : Event(REPORT_SELECTED, true), _id(id) {}
    int id() const { return _id; }

private:
    int _id;
};
