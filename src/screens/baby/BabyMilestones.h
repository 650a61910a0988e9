#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/Record.h"
#include "screens/base/Screen.h"

class SqlStatement;
namespace ui {
class RowColumn;
class BitmapSprite;
class Label;
}  // namespace ui

// One child's development diary: its birth data, then its milestones in date
// order, with rows to start a new milestone and to delete them all.
class BabyMilestones : public Screen {
public:
    static constexpr const char* NAME = "baby-milestones";
    static constexpr const char* HEADLINE = "Die Entwicklung\nmeines Kindes";
    using Record = ::Record;


    BabyMilestones();
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;
    std::int64_t babyId() const { return _babyId; }
    const std::shared_ptr<ui::RowColumn>& controls() const { return _controls; }

protected:
    void draw() override;
    // Scrolling builds the rows that come near the view and releases those far from it.
    void setY(double y) override;

private:
    void childLoaded(const SqlStatement& result);
    void milestonesLoaded(const SqlStatement& result);
    void addRow(const std::string& text, const std::string& key, const std::string& leftIcon, bool arrow);
    void showTypeSelector();
    void deleteAll();

    std::int64_t _babyId = 1;
    std::string _childName;  // of the child shown, for the delete question
    std::size_t _milestones = 0;  // listed
    std::shared_ptr<ui::Label> _headline;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
    std::shared_ptr<ui::RowColumn> _controls;
};
