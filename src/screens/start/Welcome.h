#pragma once
#include <memory>
#include <vector>

#include "screens/base/Screen.h"

namespace ui {
class BitmapButton;
class BitmapSprite;
class Label;
}  // namespace ui
namespace platform {
class Store;
}

// The start screen: the claim, six buttons into the sections, two small
// buttons for the statements and the information, and the survey prompt.
class Welcome : public Screen {
public:
    static constexpr const char* NAME = "welcome";
    static constexpr int MAX_SURVEY_SHOWINGS = 4;
    // The background's height: the rows are placed for a screen this high.
    static constexpr double DESIGN_HEIGHT = 1138;
    static constexpr const char* FOOTNOTE =
        "* Quelle: Apotheken-Absatzpanel Kindergesundheit, Absatz 01–12/2025\n"
        "Markt: rezeptfreie Fieber- und Schmerzmittel für Kinder in Deutschland";

    Welcome();

protected:
    void draw() override;

private:
    void showSurvey();
    std::shared_ptr<ui::BitmapButton> addButton(const char* asset, const char* target, const char* value);

    platform::Store* _survey = nullptr;
    bool _dismissed = false;
    long long _count = 0;
    bool _inited = false;
    std::vector<std::shared_ptr<ui::BitmapButton>> _buttons;  // _btn1 ... _btn6
    std::shared_ptr<ui::BitmapButton> _btnStatement, _btnInfo;
    std::shared_ptr<ui::BitmapSprite> _butterfly, _logo;
    std::shared_ptr<ui::Label> _text1, _text2, _text3;
};
