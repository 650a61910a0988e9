/*
 * Builds a list row from a background, two icons and two labels, and keeps the shown texts in step
 * with a stored date and an optional time text. Both setters write the time label and then run
 * layout(). Because setDate() drops the time text, a caller who wants both sets the date first and
 * the time second, as restore() does.
 */
#include "ui/DateItem.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/services/Services.h"
#include "ui/BitmapSprite.h"
#include "ui/Effects.h"
#include "ui/Label.h"
#include "domain/RecordDate.h"
#include "ui/TapTracker.h"
#include "ui/Style.h"

namespace ui {

namespace {
constexpr double DATE_ICON_X = 20, DATE_X = 110, TIME_ICON_X = 370, TIME_GAP = 10;
constexpr double LABEL_SIZE = 36, SMALLEST_SIZE = 28;

std::shared_ptr<ui::Label> rowLabel() {
    auto l = std::make_shared<ui::Label>(style::rowCaption(LABEL_SIZE));
    l->setDropShadow(ui::captionShadow());
    return l;
}
}  // namespace

DateItem::DateItem(std::string value) : _value(std::move(value)) {
    setButtonMode(true);
    setFocusRole(platform::FocusRole::ListItem);
    const platform::BitmapPtr bg = App::assets().bitmap("ListButtonSingle");
    graphics().fillRect({0, 0, bg->width(), bg->height()}, platform::Fill::image(bg, false, true));
    _dateIcon = std::make_shared<ui::BitmapSprite>(App::assets().bitmap("ListIconDate"));
    _timeIcon = std::make_shared<ui::BitmapSprite>(App::assets().bitmap("ListIconTime"));
    _dateLabel = rowLabel();
    _timeLabel = rowLabel();
    addChild(_dateIcon);
    addChild(_dateLabel);
    addChild(_timeIcon);
    addChild(_timeLabel);
    _tap = std::make_unique<ui::TapTracker>(*this, [this] { dispatchEvent(ListEvent()); });
    // Comes last because setDate() writes to the labels and places the icons made above.
    setDate(QDateTime::fromMSecsSinceEpoch(App::services().clock->nowMs()));
}

DateItem::~DateItem() = default;

void DateItem::setDate(const QDateTime& date) {
    _date = date;
    _time.reset();
    _dateLabel->setText(RecordDate::dateLabel(date.date()));
    // Long dates ("28. Sept. 2013") are set a size smaller so that they keep clear of the time icon.
    _dateLabel->setSize(LABEL_SIZE);
    // The room is 370 - 10 - 110 = 250 units. Starting again from 36 lets a short date return to
    // full size after a long one; the loop ends at 28 even if the text is still wider.
    while (_dateLabel->width() > TIME_ICON_X - TIME_GAP - DATE_X && _dateLabel->getSize() > SMALLEST_SIZE)
        _dateLabel->setSize(_dateLabel->getSize() - 1);
    _timeLabel->setText(RecordDate::clockLabel(date.time()));
    layout();
}

// Without a text the label falls back to the clock time of the stored date.
void DateItem::setTime(const std::optional<std::string>& time) {
    _time = time;
    _timeLabel->setText(time ? *time : RecordDate::clockLabel(_date.time()));
    layout();
}

bool DateItem::restore(const std::string& recordDate) {
    const auto r = RecordDate::restore(recordDate);
    if (!r) return false;
    setDate(r->date);
    setTime(r->time);
    return true;
}

std::string DateItem::toString() const { return RecordDate::format(_date, _time); }

// The time icon and time label take their y from the date's icon and label, so those must be
// placed first.
void DateItem::layout() {
    const double h = App::assets().bitmap("ListButtonSingle")->height();
    _dateIcon->setPosition(DATE_ICON_X, (h - _dateIcon->height()) * 0.5);
    _dateLabel->setPosition(DATE_X, (h - _dateLabel->textHeight()) * 0.5);
    _timeIcon->setPosition(TIME_ICON_X, _dateIcon->y());
    _timeLabel->setPosition(TIME_ICON_X + _timeIcon->width() + TIME_GAP, _dateLabel->y());
}

}  // namespace ui
