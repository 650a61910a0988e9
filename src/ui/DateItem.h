#pragma once
#include <QDateTime>
#include <memory>
#include <optional>
#include <string>

#include "platform/Node.h"
#include "ui/ListEvent.h"

namespace ui {
class Label;
class BitmapSprite;
class TapTracker;

// The date row: a date and either a clock time or a time text (a daytime word,
// or the stored clock time of a restored record). `toString` is the record
// date text. A tap raises ListEvent with no value.
class DateItem : public platform::Node {
public:
    explicit DateItem(std::string value);
    ~DateItem() override;

    const std::string& value() const { return _value; }

    // Stores date and time of day, clears the time text and shows
    // "5. März 2013" and "9.07".
    void setDate(const QDateTime& date);
    const QDateTime& date() const { return _date; }
    // Shows this very text as the time; the date stays.
    void setTime(const std::optional<std::string>& time);
    const std::optional<std::string>& time() const { return _time; }

    // Restores the row from a stored record date text, so that `toString`
    // gives it back unchanged; false (and nothing changed) for an unreadable text.
    bool restore(const std::string& recordDate);
    // "5.3.2013 9:05", or with a time text "5.3.2013 Abend".
    std::string toString() const;

    const std::shared_ptr<ui::Label>& dateLabel() const { return _dateLabel; }
    const std::shared_ptr<ui::Label>& timeLabel() const { return _timeLabel; }

    const char* className() const override { return "DateItem"; }

private:
    void layout();

    std::string _value;
    QDateTime _date;
    std::optional<std::string> _time;
    std::shared_ptr<ui::BitmapSprite> _dateIcon, _timeIcon;
    std::shared_ptr<ui::Label> _dateLabel, _timeLabel;
    std::unique_ptr<ui::TapTracker> _tap;
};

}  // namespace ui
