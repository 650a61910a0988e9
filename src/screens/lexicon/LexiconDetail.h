#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "screens/base/Screen.h"
#include "screens/base/PageSlot.h"

// Shows one content page of the health guide. A page may ask for the big
// faces picture, by its event "showBigFaces" or by a tap on its "facesSmall".
class LexiconDetail : public Screen {
public:
    static constexpr const char* NAME = "lexicon-detail";
    static constexpr const char* SHOW_BIG_FACES = "showBigFaces";
    static constexpr const char* FACES_SMALL = "facesSmall";

    LexiconDetail();

    // A page name shows that page; no value keeps the page shown.
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;

    const std::string& pageName() const { return _slot.name(); }
    const platform::NodePtr& page() const { return _slot.page(); }

private:
    void showPage(const std::string& name);
    void pageLoaded(const platform::NodePtr& page);
    void showBigFaces();

    PageSlot _slot{*this};
};
