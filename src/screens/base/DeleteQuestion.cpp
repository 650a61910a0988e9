/*
 * Helpers for deleting: the dialog that must be confirmed first, the sentence with the count, and
 * the delete row.
 */
#include "screens/base/DeleteQuestion.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/services/Services.h"
#include "ui/ListItem.h"

namespace delete_question {

void ask(const std::string& question, std::function<void()> confirmed) {
    auto& alert = *App::services().alert;
    // Without a dialog nobody can agree, so `confirmed` is not run.
    if (!alert.available()) {
        App::log("not deleted, no dialog to ask: " + question);
        return;
    }
    alert.show(0, TITLE, question, CANCEL, {CONFIRM}, [confirmed](platform::AlertResult answer) {
        // Button 1 is CONFIRM, the sole entry in the button list; a cancelled dialog never counts.
        if (!answer.cancelled && answer.button == 1 && confirmed) confirmed();
    });
}

// Only 1 takes the singular; 0 reads "Das sind 0 ...".
std::string howMany(std::size_t count, const char* one, const char* many) {
    return (count == 1 ? "Das ist 1 " + std::string(one) : "Das sind " + std::to_string(count) + " " + many) +
           ", und das Löschen lässt sich nicht rückgängig machen.";
}

std::shared_ptr<ui::ListItem> row(const std::string& text) {
    auto del = std::make_shared<ui::ListItem>(text, "", App::assets().bitmap("ListIconDelete"));
    del->setType(ui::ListItem::ACTION);
    return del;
}

}  // namespace delete_question
