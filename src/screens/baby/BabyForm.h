#pragma once
#include <map>
#include <string>

#include "store/Record.h"
#include "screens/base/FormScreen.h"

// What the child creation and the child data forms share: the six rows of a
// child, the weight and size choices, and the name read back unchanged (an
// untouched name is stored as "...").
class BabyForm : public FormScreen {
public:
    static constexpr const char* HEADLINE = "Bitte geben Sie hier\ndie Daten Ihres Kindes an.";
    static constexpr const char* WEIGHT = "Gewicht:";
    static constexpr const char* SIZE = "Größe:";

    explicit BabyForm(std::string name);

    // The text row's text as it stands, the placeholder included; empty when
    // there is no such row. Hides the form pattern's reading on purpose.
    std::string getTextItem(const std::string& key) const override;

protected:
    // Builds the column; from a stored child row when given.
    void buildRows(const Record* stored = nullptr);
    void rowSelected(const std::string& key) override;
    // Name, birthday, weight, size and picture, in this order.
    void bindChild(SqlStatement& statement, const std::string& picture) const;
    // The child forms send no report.
    std::string mailSubject() const override { return {}; }
    std::vector<mail_report::Field> mailFields() const override { return {}; }
};
