#pragma once
#include <cstdint>

#include "screens/planner/PlannerForm.h"

// The form for changing, mailing or deleting a stored planner event.
class PlannerEdit : public PlannerForm {
public:
    static constexpr const char* NAME = "planner-edit";
    static constexpr const char* SELECT =
        "SELECT id, category, type, amount, date, duration, description, picture FROM planner WHERE id = ";
    static constexpr const char* UPDATE =
        "UPDATE planner SET amount = ?, date = ?, duration = ?, description = ?, picture = ? WHERE id = ?";

    PlannerEdit();
    // The event's id as decimal text: loads the event.
    void setValue(const std::optional<std::string>& value) override;
    std::int64_t id() const { return recordId(); }

protected:
    std::shared_ptr<SqlStatement> saveStatement(const std::string& picture) override;

private:
    void deleteEntry();
};
