#include "screens/baby/BabyCreate.h"

#include "app/App.h"
#include "store/Database.h"

BabyCreate::BabyCreate() : BabyForm(NAME) { buildRows(); }

void BabyCreate::enable() {
    BabyForm::enable();
    buildRows();
}

std::shared_ptr<SqlStatement> BabyCreate::saveStatement(const std::string& picture) {
    _insert = std::make_shared<SqlStatement>(INSERT);
    bindChild(*_insert, picture);
    return _insert;
}

void BabyCreate::dataSaved() {
    const auto id = _insert ? _insert->lastInsertRowId() : 0;
    _insert.reset();
    navigate("baby", false, std::to_string(id));
}
