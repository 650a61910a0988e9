#pragma once
#include <memory>
#include <string>

#include "screens/base/Screen.h"
#include "screens/base/PageSlot.h"

// The contact page or the liability and imprint page; the page's button
// `btnEmail1` opens a mail link to the matching address.
class InfoDetail : public Screen {
public:
    static constexpr const char* NAME = "info-detail";
    static constexpr const char* CONTACT_PAGE = "pageContact";
    static constexpr const char* IMPRINT_PAGE = "pageImpress";

    InfoDetail();

    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;

    const platform::NodePtr& page() const { return _slot.page(); }
    const std::string& pageName() const { return _slot.name(); }
    // The mail link of a page's button, or empty for a page without one.
    static std::string mailLink(const std::string& pageName);

private:
    void pageLoaded(const platform::NodePtr& page);

    PageSlot _slot{*this};
};
