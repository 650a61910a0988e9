#pragma once
#include "screens/diary/DiaryForm.h"

// The form for a new diary entry of a chosen category.
class DiaryNew : public DiaryForm {
public:
    static constexpr const char* NAME = "diary-new";
    static constexpr const char* INSERT =
        "INSERT INTO diary (category, type, temperature, date, strength, duration, pain, location, symptoms, cause, "
        "medicine, description, picture) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

    DiaryNew();
    void setValue(const std::optional<std::string>& value) override;
    // Keeps the category and builds its column afresh.
    void setType(const std::string& category);

protected:
    void typeSelected() override;
    std::shared_ptr<SqlStatement> saveStatement(const std::string& picture) override;
};
