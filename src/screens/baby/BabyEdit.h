#pragma once
#include <cstdint>

#include "screens/baby/BabyMilestoneForm.h"

// The form for a recorded milestone: date, description and picture change,
// the type stays; it can be mailed or deleted.
class BabyEdit : public BabyMilestoneForm {
public:
    static constexpr const char* NAME = "baby-edit";
    static constexpr const char* SELECT =
        "SELECT baby, id, category, type, date, description, picture FROM milestones WHERE id = ";
    static constexpr const char* UPDATE = "UPDATE milestones SET date = ?, description = ?, picture = ? WHERE id = ?";

    BabyEdit();
    void setValue(const std::optional<std::string>& value) override;
    std::int64_t id() const { return recordId(); }

protected:
    void rowSelected(const std::string&) override {}  // the type row does nothing
    std::shared_ptr<SqlStatement> saveStatement(const std::string& picture) override;

private:
    void recordLoaded(const Record& row);
    void deleteEntry();
};
