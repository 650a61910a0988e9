#pragma once
#include <QDate>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The child section's words and texts: the milestone types, the age text of
// the child card and the age in months, the weight and size choices and the
// weight texts, and the mail label of a milestone. Pure functions, no state.
namespace baby {

// What the milestone type sheet asks for.
constexpr const char* MILESTONE_SHEET_TITLE = "Art des Meilensteins";

struct MilestoneType {
    const char* key;      // stored in `category`
    const char* caption;  // stored in `type`
};

// In the order of the type selector.
const std::vector<MilestoneType>& milestoneTypes();
// The caption of a key; none for a key not in the vocabulary.
std::optional<std::string> milestoneCaption(const std::string& key);

// The integer a text begins with ("12,tooth" -> 12, "3abc" -> 3); none when
// it does not begin with a digit (a leading minus is allowed).
std::optional<std::int64_t> leadingInteger(const std::string& text);

// Days of a month of a year, leap years by the Gregorian rule.
int daysInMonth(int year, int month);

// "1 Jahr\n2 Monate\n3 Tage": the age on `today` of a child born on the day of
// the record date text `birthday`, in whole calendar months (a month is complete
// on the same day of the month, or on the last day of a shorter one), then the
// days since the last such day. Empty for a text shorter than 8 characters, a
// date that does not exist, and a birthday after `today`.
std::string ageText(const std::string& birthday, const QDate& today);

// The weight choices: 2000 g to 200 kg, 321 entries.
const std::vector<std::string>& weightChoices();
// The weight of a profile's weight text: "Gewicht: 12.5 kg", "Gewicht: 8500 g",
// "12,5 kg"; none for "Gewicht:" or anything unreadable.
std::optional<double> weightKg(const std::string& weightText);
// "12,5 kg", "8 kg".
std::string weightText(double kg);
// The weight choice nearest below a weight: 8.55 -> "8500 g", 12.5 -> "12.5 kg".
std::string weightChoice(double kg);
// A weight as the child forms store it: 8.5 -> "Gewicht: 8500 g", 12.5 -> "Gewicht: 12.5 kg".
std::string profileWeight(double kg);
// The weight choices from the one of `kg` upwards, then the lighter ones, nearest first.
std::vector<std::string> weightsFrom(double kg);
// Whole months of age on `today` of a child born on the day of the record date
// text `birthday`; none when it cannot be read or lies in the future.
std::optional<int> ageMonths(const std::string& birthday, const QDate& today);

// The size choices: 30 cm to 250 cm, 221 entries.
const std::vector<std::string>& sizeChoices();

// The first label of a milestone's mail: "Annas persönlicher
// Entwicklungsmeilenstein:" ("Max" keeps its name), or "Meilenstein:" without a name.
std::string milestoneMailLabel(const std::string& childName);

// The date part of a record date text (before its first blank) and its time
// part (after it).
std::string datePart(const std::string& recordDate);
std::string timePart(const std::string& recordDate);

}  // namespace baby
