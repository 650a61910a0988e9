#pragma once
#include <memory>

#include "screens/baby/BabyForm.h"

// The form for a new child; saving opens the child overview on its card.
class BabyCreate : public BabyForm {
public:
    static constexpr const char* NAME = "baby-create";
    static constexpr const char* INSERT =
        "INSERT INTO baby (name, birthday, weight, size, picture) VALUES(?, ?, ?, ?, ?)";

    BabyCreate();

protected:
    // Every visit starts afresh: "..." as name, now as birthday, no weight,
    // size or picture.
    void enable() override;
    std::shared_ptr<SqlStatement> saveStatement(const std::string& picture) override;
    void dataSaved() override;

private:
    std::shared_ptr<SqlStatement> _insert;  // the running insert, whose new id the overview gets
};
