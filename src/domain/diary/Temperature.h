#pragma once
#include <optional>
#include <string>
#include <string_view>

// The fever reading on its way from the drag on the fever scale to the stored
// row text and the curve: one place that parses, formats and hands it over.
// Screens and widgets hold it as a temperature::Reading (Reading.h).
namespace temperature {

// The reading a fever entry starts with, and the one shown for a stored text without a number.
constexpr double DEFAULT_READING = 36;

// A decimal number, strictly: blanks around it allowed, the point as decimal
// mark, nothing else; none for anything else or a value that is not finite.
std::optional<double> parseNumber(std::string_view text);
// The reading with exactly one decimal ("38.5"; -0.0 shows as 0.0).
std::string oneDecimal(double reading);
// The reading as plain decimal text, as short as it stays exact ("36", "38.25").
std::string plainDecimal(double reading);

// The temperature row's text as shown and stored: "Temperatur: 38.5°C".
std::string rowText(double reading);
// The reading of a stored row text: the number after its first blank, without
// "°C"; the default reading for a text without one.
double readingOfRowText(std::string_view text);

// Hand-over values between the forms and the fever reading screen: the forms
// offer "new:" or "edit:" + the reading, the fever screen answers
// "temperature:" + the reading with one decimal.
enum class Origin { New, Edit };
std::string offer(Origin origin, double reading);
struct Offer {
    std::optional<Origin> origin;    // none when the value starts with neither "new" nor "edit"
    std::optional<double> reading;  // none when the part after the colon is no number
};
// The origin only from the value's own prefix, never from a word inside it;
// the reading is the number between the first colon and the next (or the end).
Offer parseOffer(std::string_view value);
std::string answer(double reading);
// Whether a value is an answer, readable or not: it starts with "temperature:".
bool isAnswer(std::string_view value);
// The reading of a "temperature:" value; none for any other value.
std::optional<double> parseAnswer(std::string_view value);

}  // namespace temperature
