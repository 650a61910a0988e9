#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Screen.h"

// One development stage: the content page named by the navigation value.
class BabyDetail : public Screen {
public:
    static constexpr const char* NAME = "baby-detail";

    BabyDetail();
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;
    const std::string& pageName() const { return _pageName; }
    const platform::NodePtr& page() const { return _page; }

private:
    std::string _pageName;
    platform::NodePtr _page;
    std::uint64_t _request = 0;  // only the latest load is shown
};
