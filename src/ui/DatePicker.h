#pragma once
#include <QDateTime>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Stage.h"

namespace platform {
class Ticker;
}

namespace ui {

class DatePickerEvent : public platform::Event {
public:
    static constexpr const char* CANCEL = "date_cancel";
    static constexpr const char* DATE_SELECTED = "date_selected";
    static constexpr const char* MORNING_SELECTED = "morning_selected";
    static constexpr const char* NOON_SELECTED = "noon_selected";
    static constexpr const char* EVENING_SELECTED = "evening_selected";
    static constexpr const char* NIGHT_SELECTED = "night_selected";

    explicit DatePickerEvent(const char* type) : Event(type, true) {}
};

// The sheet for choosing a date and a time of day: five wheels (day, month,
// year, hour, minute in steps of five) that are dragged and snap to whole
// rows, a done button and four daytime buttons. Built on the `DatePicker`
// skin, which lays over the whole viewport; a press on its own background
// cancels. The owner reads `date` when one of the events arrives.
class DatePicker : public platform::Node {
public:
    static constexpr double SCROLL_Y = 506;       // top of the wheels' window
    static constexpr double ITEM_HEIGHT = 78.8;   // one wheel row
    static constexpr int VISIBLE_ROWS = 5;        // rows in the window; the third is selected
    static constexpr int FIRST_YEAR = 2000;
    static constexpr int YEARS_AHEAD = 10;        // the last year is the current year + 10

    enum Wheel { DAYS, MONTHS, YEARS, HOURS, MINUTES };
    static constexpr std::array<const char*, 5> WHEEL_NAMES = {"rowDays", "rowMonths", "rowYears", "rowHours",
                                                               "rowMinutes"};

    DatePicker();
    ~DatePicker() override;

    // Fits the sheet to a viewport this high, the same at every height: the
    // cancel button in a band below the wheels, the sheet lifted where the
    // viewport is too short for the band.
    void fitViewport(double height);
    static constexpr double LEAST_BAND = 116;  // below the wheels, for the cancel button
    static constexpr double WINDOW_BOTTOM = 912;  // the wheels' frame ends here
    static constexpr const char* CANCEL_CAPTION = "Abbrechen";

    // Places every wheel on the date: day, month, year (clamped to the wheel's
    // years), hour, and the minute rounded down to a multiple of 5.
    void setDate(const QDateTime& date);
    // The date the wheels show, seconds and milliseconds 0; a day beyond the
    // month's end carries over into the next month.
    QDateTime date();

    // The wheels.
    platform::Node& wheel(Wheel w) const { return *_wheels[w].node; }
    int count(Wheel w) const { return _wheels[w].count; }
    int selectedIndex(Wheel w) const { return indexAt(_wheels[w].node->y()); }
    int firstYear() const { return FIRST_YEAR; }
    int lastYear() const { return _lastYear; }
    bool settling() const { return _settleTick.active(); }

    // The entry a wheel whose top lies at `top` shows in the selection row.
    static int indexAt(double top);
    // The top of a wheel that shows entry `index` in the selection row.
    static double topFor(int index);
    // The date for the selected entries: day and month indices from 0, the
    // year itself, the hour, and the minute index (steps of five).
    static QDateTime dateFor(int dayIndex, int monthIndex, int year, int hour, int minuteIndex);

    const char* className() const override { return "DatePicker"; }

private:
    struct WheelState {
        std::shared_ptr<platform::Node> node;
        int count = 0;
        std::vector<std::string> entries;  // the rows' texts, for assistive technology
    };
    void buildWheel(Wheel w, const std::vector<std::string>& entries, bool alignRight, double textX,
                    double textWidth, double stripWidth);
    void placeWheel(Wheel w, int index);
    double clampTop(Wheel w, double top) const;
    void press(Wheel w, platform::Event& e);
    void drag(const platform::PointerEvent& e);
    void release();
    void settleStep();
    void finishSettling();
    void connectButton(const platform::NodePtr& skinPart, const char* eventType, bool readDate);
    std::shared_ptr<platform::Node> _cancel;

    std::array<WheelState, 5> _wheels;
    std::shared_ptr<platform::Node> _background;
    std::shared_ptr<platform::Node> _window;  // the wheels, clipped by `msk`
    int _lastYear = FIRST_YEAR;
    QDateTime _date;
    int _moving = -1;  // the wheel pressed last
    double _lastY = 0;
    platform::Ticker* _ticker;  // the host's; it outlives the app and its widgets
    platform::PressWatch _watch;
    platform::Subscription _settleTick;
};

}  // namespace ui
