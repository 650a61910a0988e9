#include "screens/products/Statement.h"

#include "app/App.h"
#include "platform/PageEngine.h"
#include "ui/Style.h"

Statement::Statement() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Pflichtangaben", true);
    haveBottomNavigation = true;
    scrollable = true;
}

void Statement::setValue(const std::optional<std::string>& value) {
    // A step back or a tab passes no value: the page shown stays.
    if (value) _slot.request(*value);
}

double Statement::getScreenHeight() const { return _slot.height(); }
