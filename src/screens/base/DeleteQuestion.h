#pragma once
#include <functional>
#include <memory>
#include <string>

namespace ui {
class ListItem;
}  // namespace ui
namespace platform {
class Node;
}

// Deleting asks first: the question through the alert dialog, and the look of
// the rows that delete.
namespace delete_question {

constexpr const char* TITLE = "Wirklich löschen?";
constexpr const char* CONFIRM = "Löschen";
constexpr const char* CANCEL = "Abbrechen";

// Asks `question`; only the answer "Löschen" runs `confirmed`. Without an
// alert dialog nothing is deleted.
void ask(const std::string& question, std::function<void()> confirmed);

// "Das sind 3 Einträge" / "Das ist 1 Eintrag", then that it cannot be undone.
std::string howMany(std::size_t count, const char* one, const char* many);

// A delete row of a list (key ""): the action style and the bin icon.
std::shared_ptr<ui::ListItem> row(const std::string& text);

}  // namespace delete_question
