#pragma once
#include <QDate>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The child section's words and texts: the milestone types, the age text of
// the child card, the weight and size choices and the mail label of a
// milestone. Pure functions, no state.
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
