/*
 * Converts fever readings to and from the row text and the hand-over values between the forms and
 * the fever screen. Everything read goes through parseNumber(), which is strict, and everything
 * written goes through formatted(), which does not depend on the locale. An offer carries the
 * exact reading, while the row text and the answer carry one decimal: 38.46 is offered as
 * "edit:38.46" and answered as "temperature:38.5".
 */
#include "domain/diary/Temperature.h"

#include <QByteArray>
#include <QLocale>
#include <cctype>
#include <cmath>

#include "domain/diary/DiaryVocabulary.h"

namespace temperature {

namespace {

constexpr std::string_view NEW = "new", EDIT = "edit", ANSWER = "temperature";
// Its size counts bytes, not characters, which is what find() and erase() work with.
constexpr std::string_view UNIT = "°C";

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The text after "prefix:" up to the next colon; none when the value does not start with "prefix:".
std::optional<std::string_view> field(std::string_view value, std::string_view prefix) {
    // The length is checked before the colon is looked up, so the index stays inside the value. A
    // bare "new" without a colon has no field.
    if (value.substr(0, prefix.size()) != prefix || value.size() <= prefix.size() || value[prefix.size()] != ':')
        return std::nullopt;
    std::string_view rest = value.substr(prefix.size() + 1);
    return rest.substr(0, rest.find(':'));
}

// Qt's number texts never depend on the locale; a precision below 0 is the
// shortest text that reads back as the same number.
std::string formatted(double reading, char format, int precision) {
    const std::string s =
        QByteArray::number(reading, format, precision < 0 ? QLocale::FloatingPointShortest : precision).toStdString();
    // Drops the minus of a negative zero, which appears when a small negative number is rounded.
    return s == "-0.0" || s == "-0" ? s.substr(1) : s;
}

// Digits with at most one decimal point, after an optional minus, and at least one digit.
bool plainFixed(std::string_view text) {
    // A lone minus or point is refused because no digit follows; "38." and ".5" pass.
    std::size_t i = !text.empty() && text.front() == '-' ? 1 : 0;
    bool digit = false, point = false;
    for (; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) digit = true;
        else if (text[i] == '.' && !point) point = true;
        else return false;
    }
    return digit;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty() || text.front() == '+') return std::nullopt;
    if (!plainFixed(text)) return std::nullopt;
    bool ok = false;
    const double v = QByteArray(text.data(), static_cast<qsizetype>(text.size())).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string oneDecimal(double reading) {
    // Rounds to tenths before formatting, with halves going away from zero: 38.25 becomes 382.5,
    // then 383, then "38.3".
    return formatted(std::round(reading * 10) / 10, 'f', 1);
}

std::string plainDecimal(double reading) { return formatted(reading, 'g', -1); }

std::string rowText(double reading) {
    return std::string(diary::TEMPERATURE_CAPTION) + " " + oneDecimal(reading) + std::string(UNIT);
}

double readingOfRowText(std::string_view text) {
    // This works because the caption itself has no blank: in "Temperatur: 38.5°C" the first one
    // stands right before the number. A blank left before the unit is trimmed by parseNumber(),
    // while a decimal comma is not accepted and leads to the default reading.
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos) return DEFAULT_READING;
    std::string rest(text.substr(blank + 1));
    if (const auto unit = rest.find(UNIT); unit != std::string::npos) rest.erase(unit, UNIT.size());
    return parseNumber(rest).value_or(DEFAULT_READING);
}

std::string offer(Origin origin, double reading) {
    return std::string(origin == Origin::New ? NEW : EDIT) + ":" + plainDecimal(reading);
}

Offer parseOffer(std::string_view value) {
    Offer o;
    std::optional<std::string_view> number;
    // The bare word is compared separately because field() needs a colon. "new:36" gives New and
    // 36, "edit" gives Edit without a reading, and "renew:36" gives neither.
    if (value == NEW || (number = field(value, NEW))) o.origin = Origin::New;
    else if (value == EDIT || (number = field(value, EDIT))) o.origin = Origin::Edit;
    if (number) o.reading = parseNumber(*number);
    return o;
}

std::string answer(double reading) { return std::string(ANSWER) + ":" + oneDecimal(reading); }

bool isAnswer(std::string_view value) { return field(value, ANSWER).has_value(); }

std::optional<double> parseAnswer(std::string_view value) {
    const auto number = field(value, ANSWER);
    return number ? parseNumber(*number) : std::nullopt;
}

}  // namespace temperature
