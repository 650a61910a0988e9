#pragma once
#include "screens/planner/PlannerForm.h"

// The form for a new planner event of a chosen category.
class PlannerNew : public PlannerForm {
public:
    static constexpr const char* NAME = "planner-new";
    static constexpr const char* INSERT =
        "INSERT INTO planner (category, type, amount, date, duration, description, picture) "
        "VALUES(?, ?, ?, ?, ?, ?, ?)";

    PlannerNew();
    // A category key: a fresh form for that category.
    void setValue(const std::optional<std::string>& value) override;

protected:
    void typeSelected() override;
    std::shared_ptr<SqlStatement> saveStatement(const std::string& picture) override;
};
