/*
 * Declares the edit form with its SQL. The statements are tied to the code that uses them:
 * loadEntry() supplies the id for SELECT, and saveStatement() fills UPDATE by position.
 */
#pragma once
#include <cstdint>

#include "screens/diary/DiaryForm.h"

// The form for changing or deleting a stored diary entry.
class DiaryEdit : public DiaryForm {
public:
    static constexpr const char* NAME = "diary-edit";
    // Ends open because the id is passed separately. The category column must stay, as loadEntry()
    // builds the form by it.
    static constexpr const char* SELECT =
        "SELECT id, category, type, temperature, date, strength, duration, pain, location, symptoms, cause, "
        "medicine, description, picture FROM diary WHERE id = ";
    // Leaves category and type out, so saving an edit never changes them.
    static constexpr const char* UPDATE =
        "UPDATE diary SET temperature = ?, date = ?, strength = ?, duration = ?, pain = ?, location = ?, "
        "symptoms = ?, cause = ?, medicine = ?, description = ?, picture = ? WHERE id = ?";

    DiaryEdit();
    void setValue(const std::optional<std::string>& value) override;
    void loadEntry(const std::string& id);
    std::int64_t id() const { return recordId(); }

protected:
    std::shared_ptr<SqlStatement> saveStatement(const std::string& picture) override;

private:
    void deleteEntry();
};
