#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "screens/base/Screen.h"
#include "screens/base/ScreenManager.h"
#include "platform/Stage.h"
#include "ui/Effects.h"
#include "ui/Label.h"
#include "ui/ScrollSelector.h"

// A scrollable test screen with one choice row, used as a form uses the
// selector: a tap on the row opens it, a choice writes "Dauer: " and the value
// into the row, a cancel leaves the row alone; either way the selector goes.
class ChoiceScreen : public Screen {
public:
    static constexpr const char* NAME = "test-choice";

    explicit ChoiceScreen(std::vector<std::string> choices) : Screen(NAME), _choices(std::move(choices)) {
        setupBackground("BackgroundGeneral");
        setupHeader("BackgroundHeader", "Auswahl", true);
        haveBottomNavigation = true;
        scrollable = true;
        row = std::make_shared<platform::Node>();
        row->graphics().fillRoundRect({0, 0, 600, 100}, 22, platform::Fill::solid(0xED1C24));
        row->setPosition(20, 60);
        caption = std::make_shared<ui::Label>(style::headline(36).color(style::WHITE));
        caption->setDropShadow(ui::captionShadow());
        caption->setText("Dauer:");
        caption->setPosition(20, 24);
        row->addChild(caption);
        row->addEventListener(platform::pointer::TAP, [this](platform::Event&) { open(); });
        addChild(row);
    }

    double getScreenHeight() const override { return 2400; }

    void open() {
        selector = screenManager->getScrollSelector();
        for (const auto& c : _choices) selector->addEntry(std::make_shared<ui::ScrollSelectorEntry>(c));
        selector->addEventListener(ui::ScrollSelector::EVENT_SELECTED, [this](platform::Event&) {
            ++selections;
            if (!selector->value().empty()) caption->setText("Dauer: " + selector->value());
            close();
        });
        selector->addEventListener(ui::ScrollSelector::EVENT_CANCEL, [this](platform::Event&) {
            ++cancels;
            close();
        });
        selector->start();
    }

    std::shared_ptr<platform::Node> row;
    std::shared_ptr<ui::Label> caption;
    std::shared_ptr<ui::ScrollSelector> selector;
    int selections = 0, cancels = 0;

private:
    void close() {
        screenManager->removeScrollSelector();
        selector.reset();
    }

    std::vector<std::string> _choices;
};
