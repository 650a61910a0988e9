#include "screens/base/ChoiceSheet.h"

#include <memory>

#include "screens/base/ScreenManager.h"
#include "ui/ScrollSelector.h"

namespace choice_sheet {

void open(ScreenManager& manager, const std::vector<Entry>& entries, std::function<void(const std::string&)> chosen,
          const std::string& preselected, const std::string& title) {
    auto selector = manager.getScrollSelector();
    if (!title.empty()) selector->setTitle(title);
    for (const auto& [caption, value] : entries) {
        auto entry = std::make_shared<ui::ScrollSelectorEntry>(caption, value);
        if (!preselected.empty() && value == preselected) selector->setSelectedEntry(entry);
        selector->addEntry(entry);
    }
    // The container keeps the sheet alive while it is open; the listeners only look at it.
    // Raw listeners on the sheet: it goes with the manager, which empties its container.
    std::weak_ptr<ui::ScrollSelector> weak = selector;
    ScreenManager* m = &manager;
    selector->addEventListener(ui::ScrollSelector::EVENT_SELECTED, [weak, m, chosen](platform::Event&) {
        auto s = weak.lock();
        const std::string value = s ? s->value() : std::string();
        if (!value.empty() && chosen) chosen(value);
        m->removeScrollSelector();
    });
    selector->addEventListener(ui::ScrollSelector::EVENT_CANCEL, [m](platform::Event&) { m->removeScrollSelector(); });
    selector->start();
}

}  // namespace choice_sheet
