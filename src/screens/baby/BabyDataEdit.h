#pragma once
#include <cstdint>
#include <memory>

#include "screens/baby/BabyForm.h"

// The form for a stored child's data; deleting removes the child and its milestones.
class BabyDataEdit : public BabyForm {
public:
    static constexpr const char* NAME = "baby-data-edit";
    static constexpr const char* SELECT = "SELECT id, name, birthday, weight, size, picture FROM baby WHERE id = ";
    static constexpr const char* UPDATE =
        "UPDATE baby SET name = ?, birthday = ?, weight = ?, size = ?, picture = ? WHERE id = ?";

    BabyDataEdit();
    void setValue(const std::optional<std::string>& value) override;
    std::int64_t id() const { return recordId(); }

protected:
    std::shared_ptr<SqlStatement> saveStatement(const std::string& picture) override;

private:
    void deleteEntry();
    std::string deleteQuestion() const override;
};
