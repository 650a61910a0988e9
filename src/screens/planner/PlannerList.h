#pragma once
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

// Every planner event, latest first under day headings; each opens its
// editing form. The list can record a new event or delete the whole history.
class PlannerList : public Screen {
public:
    static constexpr const char* NAME = "planner-list";
    // Shown under the create row while no event is stored.
    static constexpr const char* EMPTY = "Im Tagesverlauf sind noch keine\nEreignisse vorhanden.";
    static constexpr const char* SELECT =
        "SELECT id, category, type, amount, date, duration, description, picture FROM planner";

    using Record = ::Record;
    // What one event shows in its report row.
    struct Report {
        std::string title, icon, time, details;
    };
    static Report reportOf(const Record& entry);

    PlannerList();
    // Reloads the whole list, whatever the value.
    void setValue(const std::optional<std::string>& value) override;
    double getScreenHeight() const override;

protected:
    void draw() override;
    // Scrolling builds the rows that come near the view and releases those far from it.
    void setY(double y) override;

private:
    void dataLoaded(const SqlStatement& result);
    void showEventList();
    void deleteList();

    std::shared_ptr<ui::Label> _headline;
    std::size_t _entries = 0;  // listed
    std::shared_ptr<ui::RowColumn> _controls;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
};
