#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ScreenManager;

// A choice from a list in the manager's scroll selector: entries as (caption,
// value); a choice with a value calls `chosen`; the sheet is removed after a
// choice and after a cancel.
namespace choice_sheet {

using Entry = std::pair<std::string, std::string>;

// `title` says above the sheet what is chosen.
void open(ScreenManager& manager, const std::vector<Entry>& entries, std::function<void(const std::string&)> chosen,
          const std::string& preselected = {}, const std::string& title = {});

}  // namespace choice_sheet
