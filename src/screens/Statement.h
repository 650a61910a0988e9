#pragma once
#include <memory>
#include <string>

#include "Screen.h"

// The mandatory statements: shows the content page named by its value, the
// general statement or one product's.
class Statement : public Screen {
public:
    static constexpr const char* NAME = "statement";
    Statement();

    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;

    const platform::NodePtr& page() const { return _page; }
    const std::string& pageName() const { return _pageName; }

private:
    platform::NodePtr _page;
    std::string _pageName;
    unsigned _request = 0;  // a page that arrives after a newer request is dropped
};
