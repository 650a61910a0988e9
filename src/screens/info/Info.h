#pragma once
#include <functional>
#include <memory>
#include <string>

#include "screens/base/Screen.h"

namespace ui {
class List;
class BitmapSprite;
}
struct sqlite3;
namespace backup {
struct Outcome;
}

// The info menu: the contact page, the liability and imprint page, the export
// of the whole database by e-mail, and the backup of all data with its restore.
class Info : public Screen {
public:
    static constexpr const char* NAME = "info";
    static constexpr const char* EXPORT_KEY = "export";
    static constexpr const char* BACKUP_KEY = "backup";
    static constexpr const char* RESTORE_KEY = "restore";
    static constexpr const char* EXPORT_SUBJECT = "Mimbelo Export";
    static constexpr const char* EXPORT_BODY = "Meine Daten der \"Mimbelo\" App.";
    static constexpr const char* EXPORT_TYPE = "application/x-sqlite3";
    static constexpr const char* BACKUP_SUBJECT = "Mimbelo Sicherung";
    static constexpr const char* BACKUP_BODY =
        "Meine Sicherung der \"Mimbelo\" App mit allen Einträgen und Bildern. Sie lässt sich in der App unter "
        "\"Info\" mit \"Sicherung wiederherstellen\" wieder einspielen.";
    static constexpr const char* BACKUP_TYPE = "application/vnd.sqlite3";

    Info();

    const std::shared_ptr<ui::List>& list() const { return _list; }
    // Whether an export, backup or restore is under way (a tap on a row then does nothing).
    bool busy() const { return _busy; }

protected:
    void draw() override;

private:
    void itemSelected(const std::string& key);
    // A checked copy of the database in the documents folder, offered by mail.
    void exportDatabase();
    void createBackup();
    void chooseRestore();
    // Asks before the current data is replaced (without a dialog, the safety backup suffices).
    void confirmRestore(const std::string& archive);
    void restore(const std::string& archive);
    // Runs a whole-data step with the database's connection, after the statements
    // already started; `then` gets its outcome on this thread. False (and the
    // parent is told) while the database is not ready.
    bool runStep(const char* title, std::function<backup::Outcome(sqlite3*)> step,
                 std::function<void(const backup::Outcome&)> then);
    // Offers the written file by mail, or says where it lies when no mail program is there
    // (by the folder's name as a file manager shows it, with a button to open it); a
    // backup handed to the mail program is confirmed by the short note, when `backedUp`.
    void offer(const backup::Outcome& outcome, const char* title, const char* subject, const char* body,
               const char* type, const char* what, bool backedUp = false);
    void tell(const std::string& title, const std::string& message);
    // A message about a file written into `folder`, with a button that opens the folder.
    void tellWithFolder(const std::string& title, const std::string& message, const std::string& folder);

    std::shared_ptr<ui::List> _list;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
    bool _busy = false;
};
