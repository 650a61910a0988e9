#pragma once
#include <string>
#include <utility>
#include <vector>

// The e-mail report of an entry: one HTML table, a row per field.
namespace mail_report {

using Field = std::pair<std::string, std::string>;  // label (ending in a colon), value

// Escapes &, <, > and quotes so that a typed text cannot break the table.
std::string escapeHtml(const std::string& text);

// "<table border='0'>" + one row per field + "</table>", labels and values escaped.
std::string html(const std::vector<Field>& fields);

// A choice row's text split at its colon: "Dauer: 2 Stunden" gives the label
// "Dauer:" and the value " 2 Stunden"; an untouched "Dauer:" gives an empty value.
Field splitChoice(const std::string& rowText);

// The subject prefixes of the three sections.
constexpr const char* DIARY = "Gesundheitstagebuch: ";
constexpr const char* PLANNER = "Tagesplaner: ";
constexpr const char* MILESTONES = "Mimbelo: ";

}  // namespace mail_report
