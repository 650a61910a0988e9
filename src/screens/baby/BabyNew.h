#pragma once
#include "screens/baby/BabyMilestoneForm.h"

// The form for a new milestone of a child; saving shows the child's milestone list.
class BabyNew : public BabyMilestoneForm {
public:
    static constexpr const char* NAME = "baby-new";
    static constexpr const char* INSERT =
        "INSERT INTO milestones (baby, category, type, date, description, picture) VALUES(?, ?, ?, ?, ?, ?)";

    BabyNew();
    // "1,tooth": the child's id, a comma and the type key.
    void setValue(const std::optional<std::string>& value) override;
    // Starts the form afresh for a type.
    void setType(const std::string& key);

protected:
    void rowSelected(const std::string& key) override;
    std::shared_ptr<SqlStatement> saveStatement(const std::string& picture) override;
    void dataSaved() override;
};
