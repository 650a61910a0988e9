#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "screens/base/Screen.h"
#include "screens/base/PageSlot.h"

// One development stage: the content page named by the navigation value.
class BabyDetail : public Screen {
public:
    static constexpr const char* NAME = "baby-detail";

    BabyDetail();
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;
    const std::string& pageName() const { return _slot.name(); }
    const platform::NodePtr& page() const { return _slot.page(); }

private:
    PageSlot _slot{*this};
};
