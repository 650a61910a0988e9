#pragma once
#include <string>
#include <string_view>

// Numbers as a German reader reads them on the screen and in the e-mail
// report: the comma as decimal mark, a unit kept on the number's line. What
// is stored keeps its own form (the point, no blank: "Temperatur: 38.5°C",
// "Gewicht: 10.5 kg"); these functions only make what is shown.
namespace shown {

// Between a number and its unit: a no-break space, so that the two stay on one line.
inline constexpr std::string_view UNIT_SPACE = "\u00A0";

// At most `decimals` decimals, rounded, trailing zeros dropped: "2,5", "10", "0,25", "-1,5".
std::string decimal(double value, int decimals = 2);
// Exactly one decimal: "38,5", "39,0".
std::string oneDecimal(double value);
// A fever reading with one decimal and its unit: "38,5 °C".
std::string celsius(double value);
// A stored reading or measure as shown: a number with one decimal point takes
// the comma, and a "°C" right after a digit moves one no-break space away
// ("Temperatur: 38.5°C" shows "Temperatur: 38,5 °C", "10.5 kg" "10,5 kg").
// Everything else stays as stored: clock times ("14:05"), dates and other
// runs with more than one point ("5.3.2014"), a full stop after a number, words.
std::string storedText(std::string_view stored);

}  // namespace shown
