#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "screens/base/Screen.h"

class SqlStatement;
namespace ui {
class List;
class FrameLarge;
class BitmapButton;
class BitmapSprite;
class Label;
}  // namespace ui

// The child section's entry: the child list, a child's card, or the
// invitation to enter a first child.
class Baby : public Screen {
public:
    static constexpr const char* NAME = "baby";
    static constexpr const char* HEADLINE_LIST = "Wählen Sie ein Kind";
    static constexpr const char* HEADLINE = "Die Entwicklung\nmeines Kindes";
    static constexpr const char* INTRO = "Bitte tragen Sie hier\nden Namen und das\nGeburtsdatum Ihres\nKindes ein!";

    enum class Face { List, Card, Invitation };

    Baby();
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;

    Face face() const { return _face; }
    std::int64_t babyId() const { return _babyId; }
    const std::shared_ptr<ui::List>& babyList() const { return _babyList; }
    const std::shared_ptr<ui::List>& list() const { return _list; }
    const std::shared_ptr<ui::FrameLarge>& frame() const { return _frame; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return _lName; }
    const std::shared_ptr<ui::Label>& ageLabel() const { return _lAge; }
    const std::shared_ptr<ui::Label>& birthdayLabel() const { return _lBirthday; }
    const std::shared_ptr<ui::BitmapButton>& buttonPlus() const { return _buttonPlus; }
    const std::shared_ptr<ui::BitmapButton>& buttonEdit() const { return _buttonEdit; }
    const std::shared_ptr<ui::BitmapButton>& buttonEnter() const { return _button; }

protected:
    void draw() override;

private:
    void open(const std::string& value);
    void showList(const SqlStatement& result);
    void showInvitation();
    void showCard(std::int64_t id);
    void cardLoaded(const SqlStatement& result);
    void setHeaderButton(const std::shared_ptr<ui::BitmapButton>& button);
    void freshFrame();

    std::int64_t _babyId = 0;
    bool _pictureLoaded = false;
    Face _face = Face::Invitation;

    // The name label's size and lines for the room beside the frame.
    void fitName(double room);
    static constexpr int MAX_NAME_LINES = 2;
    std::string _name;  // as stored; the label may end it with an ellipsis
    std::shared_ptr<ui::Label> _headline, _intro, _hName, _hAge, _hBirthday, _lName, _lAge, _lBirthday, _hint;
    std::shared_ptr<ui::BitmapButton> _button, _buttonPlus, _buttonEdit;
    std::shared_ptr<ui::FrameLarge> _frame;
    std::shared_ptr<ui::List> _list, _babyList;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
};
