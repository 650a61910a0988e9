/*
 * Shows the info menu and carries out the database export. A tapped row sends its key through the
 * list's event to itemSelected, which either exports or opens the detail screen with that key as
 * its value. The export first makes a copy in the documents folder and then, where mail is
 * available, opens a mail with that copy attached.
 */
#include "screens/Info.h"

#include <QFile>

#include "App.h"
#include "platform/Assets.h"
#include "platform/services/Services.h"
#include "ui/BitmapSprite.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "platform/Style.h"
#include "ui/Decoration.h"

Info::Info() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Info", true);
    haveBottomNavigation = true;

    auto& assets = App::assets();
    _list = std::make_shared<List>();
    _list->addItem(std::make_shared<ListItem>("Kontakt", "pageContact", nullptr, assets.bitmap("ListIconArrow")));
    _list->addItem(
        std::make_shared<ListItem>("Haftung & Impressum", "pageImpress", nullptr, assets.bitmap("ListIconArrow")));
    // Has no arrow, as this row opens no further screen.
    _list->addItem(std::make_shared<ListItem>("Daten exportieren", EXPORT_KEY));
    _butterfly = ui::butterfly();
    // Peeks out behind the corner of the list, clear of the first row's arrow.
    addChild(_butterfly);
    // Added after the butterfly, so that the list covers part of it.
    addChild(_list);

    _list->addEventListener(ListEvent::ITEM_SELECTED, [this](platform::Event& e) {
        const auto& v = static_cast<const ListEvent&>(e).value();
        // An event without a value is ignored.
        if (v) itemSelected(*v);
    });
}

void Info::draw() {
    Screen::draw();
    const double w = viewWidth();
    ui::placeButterfly(*_butterfly, w);
    // Centres the list: a width of 300 in a view of 320 starts at x 10. The butterfly is placed
    // first because the list's y depends on it.
    _list->setPosition((w - _list->width()) / 2, ui::belowButterfly(*_butterfly));
}

void Info::itemSelected(const std::string& key) {
    if (key == EXPORT_KEY) {
        exportDatabase();
        return;
    }
    // The key doubles as the page name the detail screen loads.
    navigate("info-detail", true, key);
}

std::string Info::exportDatabase() {
    auto& services = App::services();
    const QString from = QString::fromStdString(services.folders->privatePath(DATABASE_FILE));
    const std::string copy = services.folders->documentsPath(DATABASE_FILE);
    const QString to = QString::fromStdString(copy);
    // QFile::copy never overwrites: the earlier copy goes first.
    if (QFile::exists(to)) QFile::remove(to);
    // This also fails if the earlier copy could not be removed.
    if (!QFile::copy(from, to)) {
        App::log("Export: could not copy " + from.toStdString());
        return {};
    }
    // Without mail the copy still stays in the documents folder, and its path is returned as a
    // success.
    if (!services.mail->available()) return copy;
    platform::Mail mail;
    mail.subject = EXPORT_SUBJECT;
    mail.body = EXPORT_BODY;
    mail.html = false;
    mail.attachments.push_back({copy, EXPORT_TYPE, DATABASE_FILE});
    services.mail->compose(mail);
    return copy;
}
