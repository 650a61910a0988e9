#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "domain/diary/Temperature.h"

namespace temperature {

// A fever reading in °C, unrounded, as the scale, the forms, the lists and the
// curve hand it on. Its texts are made and read by the functions of this
// namespace, one for each.
class Reading {
public:
    constexpr Reading() = default;
    constexpr explicit Reading(double celsius) : _celsius(celsius) {}
    constexpr double celsius() const { return _celsius; }

    // With one decimal, as the scale shows it: "38,5".
    std::string shown() const;
    // The row text as shown and stored: "Temperatur: 38.5°C".
    std::string rowText() const;
    // The reading of a stored row text (readingOfRowText).
    static Reading ofRowText(std::string_view text);
    // The forms' hand-over to the fever screen: "new:36", "edit:38.5".
    std::string offer(Origin origin) const;
    // The fever screen's answer: "temperature:38.5".
    std::string answer() const;
    // Whether a hand-over value is such an answer, readable or not ("temperature:" and anything).
    static bool isAnswer(std::string_view value);
    // The reading of an answer; none for any other value or one without a number.
    static std::optional<Reading> ofAnswer(std::string_view value);

    friend constexpr bool operator==(Reading, Reading) = default;

private:
    double _celsius = DEFAULT_READING;
};

// A diary entry's temperature as its form keeps it: the text the entry stores
// (shown and mailed in the German form), the row's icon, and the reading the
// fever screen opens with. None yet (the row's caption), a stored text (kept
// as it is, whatever it says), or a reading chosen on the scale.
class EntryReading {
public:
    // None yet; the fever screen opens at `offered`.
    explicit EntryReading(Reading offered = Reading());
    // As stored: an empty text shows the caption, any other stays as it is.
    static EntryReading stored(std::string text);
    static EntryReading chosen(Reading reading);

    Reading reading() const { return _reading; }
    const std::string& text() const { return _text; }
    // The text as the row and the report show it: "Temperatur: 38,5 °C" for a stored "Temperatur: 38.5°C".
    std::string shownText() const;
    // By the reading once there is one (stored or chosen), the plain fever icon before.
    const char* icon() const;

    friend bool operator==(const EntryReading&, const EntryReading&) = default;

private:
    EntryReading(Reading reading, std::string text, bool read);

    Reading _reading;
    std::string _text;
    bool _read = false;  // stored or chosen
};

}  // namespace temperature
