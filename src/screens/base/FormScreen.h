#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "screens/base/Screen.h"
#include "store/WriteProblem.h"
#include "platform/Bitmap.h"
#include "store/Database.h"
#include "domain/MailReport.h"

namespace ui {
class ListItem;
class DateItem;
class TextItem;
class PhotoItem;
class DatePicker;
class Label;
class BitmapSprite;
class BitmapButton;
}  // namespace ui

// What every entry form shares: the headline, the column of rows read back by
// key, choice rows, the date picker, the save sequence, the delete button of
// editing forms and the e-mail report.
class FormScreen : public Screen {
public:
    // What the parent is told when "Per E-Mail senden" finds no mail program.
    static constexpr const char* NO_MAIL_PROGRAM =
        "Es wurde kein E-Mail-Programm gefunden. Der Eintrag wurde nicht versendet; er bleibt in der App gespeichert, "
        "wie er war.";
    FormScreen(std::string name, const std::string& caption, const std::string& headline);
    double getScreenHeight() const override;

    // Reading back by key; rows the form does not show read as the empty text.
    std::string getListItem(const std::string& key) const;
    std::string getDateItem(const std::string& key) const;
    // The typed text, the placeholder "..." read as empty.
    virtual std::string getTextItem(const std::string& key) const;
    platform::BitmapPtr getPhotoItem(const std::string& key) const;

    // The rows, for tests and the subclasses.
    std::shared_ptr<ui::ListItem> listRow(const std::string& key) const;
    std::shared_ptr<ui::DateItem> dateRow() const;
    std::shared_ptr<ui::TextItem> textRow(const std::string& key) const;
    std::shared_ptr<ui::PhotoItem> photoRow() const;
    bool saving() const { return _saving; }
    // Editing forms: the id of the record shown, once it has loaded; 0 before.
    std::int64_t recordId() const { return _recordId; }

    // One choice entry: caption shown, value handed back.
    using Choice = std::pair<std::string, std::string>;
    static std::vector<Choice> plainChoices(const std::vector<std::string>& texts);

protected:
    void draw() override;
    // Showing the form again frees a save that never came back.
    void enable() override { _saving = false; }
    void reposition();
    // Where the column starts: 20 units below the headline.
    virtual double columnTop() const;

    // Building the column.
    void clearRows();
    std::shared_ptr<ui::ListItem> addListRow(const std::string& text, const std::string& key,
                                             const std::string& leftIcon, bool arrow = true);
    // A list row's text as stored; the row shows it in the German form (shown::storedText).
    void setListRowText(const std::string& key, const std::string& text);
    std::shared_ptr<ui::DateItem> addDateRow();
    std::shared_ptr<ui::TextItem> addTextRow(const std::string& caption, const std::string& key,
                                             const std::string& text, const std::string& icon);
    std::shared_ptr<ui::PhotoItem> addPhotoRow();
    // "Beschreibung:", the photo row, and the mail and save rows.
    void addStandardRows(const std::string& description = "...", bool mail = true);
    // Shows a stored picture in the photo row, keeping its name until it has loaded.
    void loadStoredPicture(const std::string& reference);

    // Date row helpers.
    void setDateTime(const std::string& recordDate);
    void showDateSelector();

    // Opens the scroll selector; a choice with a value calls `chosen`.
    // `title` says above the sheet what is chosen.
    void makeScrollSelector(const std::vector<Choice>& entries, std::function<void(const std::string&)> chosen,
                            const std::string& preselected = {}, const std::string& title = {});
    // A choice row: the selector of its entries; a choice writes caption + " " + value.
    void openChoiceRow(const std::string& key, const std::string& caption, const std::vector<std::string>& entries,
                       std::function<void(const std::string&)> after = {});

    // Rows tapped other than the date, mail and save rows.
    virtual void rowSelected(const std::string& key) = 0;
    // The save sequence: the statement from the read values and the stored picture name.
    virtual std::shared_ptr<SqlStatement> saveStatement(const std::string& picture) = 0;
    virtual void dataSaved();
    // The e-mail report.
    virtual std::string mailSubject() const = 0;
    virtual std::vector<mail_report::Field> mailFields() const = 0;

    void doSave();
    void showEmail();

    // Editing forms: the delete button in the header. An editing form saves
    // and deletes only once the record it was handed has loaded.
    // A tap asks the delete question first and runs `onTap` on "Löschen".
    void addDeleteButton(std::function<void()> onTap);
    // The question names the record: its type row's and date row's texts.
    virtual std::string deleteQuestion() const;
    // Loads the record `select` + id and shows it; until then (and for good
    // when there is no such record) the rows shown before stay, but no row
    // tap, Speichern or delete acts. A later record, or leaving the form, drops a
    // load still pending.
    void editRecord(std::int64_t id, const std::string& select, std::function<void(const Record&)> show);
    // Deletes the loaded record with these statements as one transaction, then steps back.
    void deleteRecord(std::vector<std::shared_ptr<SqlStatement>> statements);

    // A choice row's text as a report field.
    mail_report::Field choiceField(const std::string& key) const;

    std::shared_ptr<ui::Label> _headline;
    std::shared_ptr<platform::Node> _controls;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
    std::shared_ptr<ui::BitmapButton> _buttonDel;

private:
    void onRowSelected(platform::Event& e);
    // Tells the parent why nothing was saved.
    void saveFailed(write_problem::Kind kind);
    std::vector<std::shared_ptr<platform::Node>> rows() const;

    std::shared_ptr<ui::DatePicker> _picker;
    // The picker lies in the manager's container, not in the form.
    std::vector<platform::Subscription> _pickerListeners;
    bool _saving = false;
    bool _editing = false;
    std::int64_t _recordId = 0;
    // What the list rows store, where it differs from what they show ("10.5 kg" shown "10,5 kg").
    std::map<std::string, std::string> _storedTexts;
    std::string _pendingPicture;  // a stored picture still loading into the photo row
};
