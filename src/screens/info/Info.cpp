/*
 * Shows a list whose rows either open a detail page or start an export, a backup or a restore. A
 * tap goes through itemSelected; the data steps then work asynchronously and report back through
 * callbacks to offer, tell or tellWithFolder. They share one flag, _busy, which keeps the three
 * data rows inert from the start of a step, or from the opening of the file picker, until its
 * callback clears it. Every path that ends a step has to clear that flag, or these rows stay dead.
 */
#include "screens/info/Info.h"

#include <QFileInfo>
#include <QUrl>

#include "app/App.h"
#include "store/BackupSteps.h"
#include "store/Database.h"
#include "platform/Assets.h"
#include "platform/services/Services.h"
#include "ui/BitmapSprite.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/Style.h"
#include "ui/Decoration.h"

namespace {

// The three titles serve as row captions, dialog titles and log prefixes alike, so a changed
// wording shows up in all of these places.
const char* const EXPORT_TITLE = "Daten exportieren";
const char* const BACKUP_TITLE = "Sicherung erstellen";
const char* const RESTORE_TITLE = "Sicherung wiederherstellen";
const char* const NOT_READY = "Ihre Daten werden gerade noch geladen. Bitte versuchen Sie es gleich noch einmal.";
const char* const OPEN_FOLDER = "Ordner öffnen";

std::string quoted(const std::string& text) { return "„" + text + "“"; }

// For "/a/b/c.sqlar" folderOf gives "/a/b" and nameOf gives "c.sqlar". The detour through QString
// reads and writes UTF-8, so umlauts in a path survive.
std::string folderOf(const std::string& path) { return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString(); }
std::string nameOf(const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName().toStdString(); }

}  // namespace

// The second argument of each item is the key that itemSelected receives. The first two keys also
// go on to the detail page as its value, so they must match what that page expects.
Info::Info() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Info", true);
    haveBottomNavigation = true;

    auto& assets = App::assets();
    _list = std::make_shared<ui::List>();
    _list->addItem(std::make_shared<ui::ListItem>("Kontakt", "pageContact", nullptr, assets.bitmap("ListIconArrow")));
    _list->addItem(
        std::make_shared<ui::ListItem>("Haftung & Impressum", "pageImpress", nullptr, assets.bitmap("ListIconArrow")));
    _list->addItem(std::make_shared<ui::ListItem>(EXPORT_TITLE, EXPORT_KEY));
    _list->addItem(std::make_shared<ui::ListItem>(BACKUP_TITLE, BACKUP_KEY));
    _list->addItem(std::make_shared<ui::ListItem>(RESTORE_TITLE, RESTORE_KEY));
    _butterfly = ui::butterfly();
    // Peeks out behind the corner of the list, clear of the first row's arrow.
    addChild(_butterfly);
    addChild(_list);

    // Raw listeners: they are on its own children, which go with it.
    _list->addEventListener(ui::ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        // The cast relies on ITEM_SELECTED being sent only as a ListEvent; a selection without a
        // value is ignored.
        const auto& v = static_cast<const ui::ListEvent&>(e).value();
        if (v) itemSelected(*v);
    });
}

void Info::draw() {
    Screen::draw();
    const double w = viewWidth();
    // The butterfly is placed first because the list takes its top edge from it. The list is then
    // centred: a width of 600 in a view of 640 starts at 20.
    ui::placeButterfly(*_butterfly, w);
    _list->setPosition((w - _list->width()) / 2, ui::belowButterfly(*_butterfly));
}

// Any key other than the three data keys is taken for a detail page, so a new action row needs its
// own branch here. The pages stay reachable while a data step runs.
void Info::itemSelected(const std::string& key) {
    if (key == EXPORT_KEY || key == BACKUP_KEY || key == RESTORE_KEY) {
        if (_busy) return;
        if (key == EXPORT_KEY) exportDatabase();
        else if (key == BACKUP_KEY) createBackup();
        else chooseRestore();
        return;
    }
    navigate("info-detail", true, key);
}

void Info::tell(const std::string& title, const std::string& message) {
    // Logged before the check, so the message leaves a trace even when no dialog can be shown.
    App::log(title + ": " + message);
    auto& alert = *App::services().alert;
    if (alert.available()) alert.show(0, title, message, "OK", {}, [](platform::AlertResult) {});
}

void Info::tellWithFolder(const std::string& title, const std::string& message, const std::string& folder) {
    App::log(title + ": " + message);
    auto& alert = *App::services().alert;
    if (!alert.available()) return;
    // The callback captures copies and not the screen, so it does not depend on the screen still
    // existing when the parent answers.
    alert.show(0, title, message, "OK", {OPEN_FOLDER}, [title, folder](platform::AlertResult r) {
        // Button 1 is the first of the extra buttons, here the one that opens the folder; plain
        // "OK" ends without doing anything.
        if (r.cancelled || r.button != 1 || !App::services().urls) return;
        const std::string url = QUrl::fromLocalFile(QString::fromStdString(folder)).toString().toStdString();
        App::log(title + ": folder opened: " + url);
        App::services().urls->open(url);
    });
}

void Info::offer(const backup::Outcome& outcome, const char* title, const char* subject, const char* body,
                 const char* type, const char* what, bool backedUp) {
    // On failure the technical error goes to the log and the readable message to the parent; no
    // file is offered.
    if (!outcome.ok()) {
        App::log(std::string(title) + ": " + outcome.error);
        tell(title, outcome.message);
        return;
    }
    // Pictures that were not found do not stop the offer, they are only logged.
    for (const auto& name : outcome.missing) App::log(std::string(title) + ": picture not found: " + name);
    auto& mail = *App::services().mail;
    if (!mail.available()) {
        // The message names the folder by its display name, while the button further down gets the
        // real path.
        const std::string folder = backup::folderName(folderOf(outcome.path));
        const std::string message = std::string("Es wurde kein E-Mail-Programm gefunden. ") + what + " liegt im Ordner " +
                                    quoted(folder) + " unter dem Namen " + quoted(nameOf(outcome.path)) + ".";
        tellWithFolder(title, message, folderOf(outcome.path));
        return;
    }
    // No message says that the backup is there: the note does, before the mail program opens.
    if (backedUp) confirm(Confirmation::BackedUp);
    platform::Mail m;
    m.subject = subject;
    m.body = body;
    m.html = false;
    m.attachments.push_back({outcome.path, type, nameOf(outcome.path)});
    mail.compose(m);
}

// The step writes its result into a shared outcome that both callbacks hold, so it outlives this
// call. The completion ignores its string argument because the same error is already in the
// outcome.
bool Info::runStep(const char* title, std::function<backup::Outcome(sqlite3*)> step,
                   std::function<void(const backup::Outcome&)> then) {
    auto outcome = std::make_shared<backup::Outcome>();
    // Not bound to the scope: the parent is told the outcome also after leaving
    // the screen, and the next step may start only then.
    _busy = App::DB->withConnection(
        [outcome, step = std::move(step)](sqlite3* db) {
            *outcome = step(db);
            return outcome->error;
        },
        [this, outcome, then = std::move(then)](const std::string&) {
            // Cleared before `then` runs, so the rows work again while its message or mail is
            // open.
            _busy = false;
            then(*outcome);
        });
    if (!_busy) tell(title, NOT_READY);
    return _busy;
}

void Info::exportDatabase() {
    // The copy gets a fixed name in the documents folder, and the same path later becomes the mail
    // attachment.
    const std::string path = App::services().folders->documentsPath(backup::DATABASE_ENTRY);
    // Not bound to the scope, like the steps above.
    _busy = App::DB->backupTo(path, [this, path](const std::string& error) {
        _busy = false;
        // Wraps the bare error string in an Outcome so that export and backup share offer; without
        // an error the message stays empty.
        backup::Outcome o;
        o.error = error;
        o.message = error.empty() ? "" : backup::COPY_FAILED;
        o.path = path;
        offer(o, EXPORT_TITLE, EXPORT_SUBJECT, EXPORT_BODY, EXPORT_TYPE, "Die Kopie Ihrer Daten");
    });
    if (!_busy) tell(EXPORT_TITLE, NOT_READY);
}

void Info::createBackup() {
    const auto& folders = *App::services().folders;
    // Folders and time are read here and captured by value, so the step itself needs only the
    // connection it is given.
    const std::string priv = folders.privateDir(), documents = folders.documentsDir();
    const std::int64_t now = App::services().clock->nowMs();
    runStep(
        BACKUP_TITLE, [priv, documents, now](sqlite3* db) { return backup::createBackup(db, priv, documents, now); },
        [this](const backup::Outcome& o) {
            offer(o, BACKUP_TITLE, BACKUP_SUBJECT, BACKUP_BODY, BACKUP_TYPE, "Die Sicherung", true);
        });
}

void Info::chooseRestore() {
    // Set before the picker opens, so no second step can start while the parent is choosing. A
    // cancelled choice, no file or an empty path, clears it again.
    _busy = true;
    App::services().files->pickFile(RESTORE_TITLE, App::services().folders->documentsDir(),
                                    "Mimbelo-Sicherung (*.sqlar)", [this](std::optional<std::string> file) {
                                        if (file && !file->empty()) confirmRestore(*file);
                                        else _busy = false;
                                    });
}

// _busy is still set from the picker here. Going ahead hands it on to runStep, which sets it anew;
// declining has to clear it.
void Info::confirmRestore(const std::string& archive) {
    auto& alert = *App::services().alert;
    if (!alert.available()) return restore(archive);
    alert.show(0, RESTORE_TITLE,
               "Alle jetzigen Einträge und Bilder werden durch die der Sicherung " + quoted(nameOf(archive)) +
                   " ersetzt. Ihre jetzigen Daten werden vorher als eigene Sicherung im Ordner " +
                   quoted(backup::folderName(App::services().folders->documentsDir())) + " abgelegt.",
               "Abbrechen", {"Wiederherstellen"}, [this, archive](platform::AlertResult r) {
                   // Replacing the data needs the explicit button; any other way of closing the
                   // dialog counts as declining.
                   if (!r.cancelled && r.button == 1) restore(archive);
                   else _busy = false;
               });
}

// `archive` is the file to read, while `documents` is passed along for the backup of the present
// data.
void Info::restore(const std::string& archive) {
    const auto& folders = *App::services().folders;
    const std::string priv = folders.privateDir(), documents = folders.documentsDir();
    const std::int64_t now = App::services().clock->nowMs();
    runStep(
        RESTORE_TITLE,
        [priv, documents, archive, now](sqlite3* db) { return backup::restore(db, priv, documents, archive, now); },
        [this](const backup::Outcome& o) {
            if (!o.ok()) {
                App::log(std::string(RESTORE_TITLE) + ": " + o.error);
                tell(RESTORE_TITLE, o.message);
                return;
            }
            // Without a dialog to say it, the note does.
            if (!App::services().alert->available()) confirm(Confirmation::Restored);
            // On success the outcome's path is the backup of the replaced data, not the archive
            // just restored, so the message and the folder button lead to the former entries.
            tellWithFolder(RESTORE_TITLE,
                           "Die Sicherung wurde eingespielt. Ihre bisherigen Daten liegen im Ordner " +
                               quoted(backup::folderName(folderOf(o.path))) + " unter dem Namen " +
                               quoted(nameOf(o.path)) + ".",
                           folderOf(o.path));
        });
}
