/*
 * Wraps the free temperature functions in a value type and keeps the state of a form's temperature
 * row. Reading passes its number on to those functions, while EntryReading holds text, reading and
 * a flag together. The flag decides whether the icon follows the reading.
 */
#include "domain/diary/Reading.h"

#include <utility>

#include "domain/Shown.h"
#include "domain/diary/DiaryVocabulary.h"

namespace temperature {

std::string Reading::shown() const { return shown::oneDecimal(_celsius); }

std::string Reading::rowText() const { return temperature::rowText(_celsius); }

Reading Reading::ofRowText(std::string_view text) { return Reading(readingOfRowText(text)); }

std::string Reading::offer(Origin origin) const { return temperature::offer(origin, _celsius); }

std::string Reading::answer() const { return temperature::answer(_celsius); }

bool Reading::isAnswer(std::string_view value) { return temperature::isAnswer(value); }

std::optional<Reading> Reading::ofAnswer(std::string_view value) {
    // "temperature:" without a number passes isAnswer() but gives no reading here.
    if (const auto celsius = parseAnswer(value)) return Reading(*celsius);
    return std::nullopt;
}

EntryReading::EntryReading(Reading offered) : EntryReading(offered, diary::TEMPERATURE_CAPTION, false) {}

EntryReading::EntryReading(Reading reading, std::string text, bool read)
    : _reading(reading), _text(std::move(text)), _read(read) {}

EntryReading EntryReading::stored(std::string text) {
    // The reading is taken before an empty text is replaced and the text is moved away. The entry
    // counts as read even when the stored text was empty.
    const Reading reading = Reading::ofRowText(text);
    if (text.empty()) text = diary::TEMPERATURE_CAPTION;
    return EntryReading(reading, std::move(text), true);
}

std::string EntryReading::shownText() const { return shown::storedText(_text); }

// The text is rounded to one decimal, the reading is not: 38.46 is kept beside "Temperatur:
// 38.5°C".
EntryReading EntryReading::chosen(Reading reading) { return EntryReading(reading, reading.rowText(), true); }

const char* EntryReading::icon() const {
    // Dereferencing the lookup relies on the key "fever" being in diary::categories().
    return _read ? diary::feverIcon(_reading.celsius()) : diary::category("fever")->icon;
}

}  // namespace temperature
