#pragma once
#include <memory>
#include <string>

#include "screens/base/Screen.h"
#include "screens/base/PageSlot.h"

// The mandatory statements: shows the content page named by its value, the
// general statement or one product's.
class Statement : public Screen {
public:
    static constexpr const char* NAME = "statement";
    Statement();

    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;

    const platform::NodePtr& page() const { return _slot.page(); }
    const std::string& pageName() const { return _slot.name(); }

private:
    PageSlot _slot{*this};
};
