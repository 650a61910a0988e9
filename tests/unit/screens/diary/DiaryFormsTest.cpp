/*
 * Drives the diary screens inside a running application and checks what they leave behind. A test
 * opens a form or list by its name and a value, sets rows or taps them, then reads the result from
 * the diary table, the mail outbox, the alert or the nodes on the screen. The fixture starts the
 * application, waits for the database and moves to the diary screen. Taps and inserts finish their
 * work later, so the helpers let the application run idle before a result is read.
 */
#include <gtest/gtest.h>

#include "domain/Shown.h"

#include <sqlite3.h>

#include <QDir>
#include <QImage>

#include "store/Database.h"
#include "store/Storage.h"
#include "platform/BitmapNode.h"
#include "screens/diary/DiaryEdit.h"
#include "screens/diary/DiaryFever.h"
#include "screens/diary/DiaryList.h"
#include "screens/diary/DiaryNew.h"
#include "support/AppFixture.h"
#include "ui/DateItem.h"
#include "ui/FeverGraph.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/PhotoItem.h"
#include "ui/TextItem.h"

namespace {

using Row = std::map<std::string, std::string>;

// Googletest builds a new fixture object for each test. The tests count on an empty diary table at
// that point: they open entries by the ids 1, 2 and 3 and compare whole row counts.
struct DiaryForms : public ::testing::Test {
    AppFixture f;
    // Both pointers are plain and do not keep their screens alive, so the screen manager must hold
    // the screens for the whole test. The same two objects serve each opening of a form, which is
    // why leftovers from an earlier opening matter.
    DiaryNew* form = nullptr;
    DiaryEdit* edit = nullptr;

    void SetUp() override {
        f.start();
        f.idle();  // the database is ready
        // The casts are unchecked: the screen registered under each name must really be of that
        // class.
        form = static_cast<DiaryNew*>(f.manager().screenByName("diary-new").get());
        edit = static_cast<DiaryEdit*>(f.manager().screenByName("diary-edit").get());
        go("diary", true);
    }
    // With `reg` true the screen being left joins the history. Going from welcome to diary and on
    // to diary-new gives "welcome", "diary", and a later save returns to "diary".
    void go(const std::string& target, bool reg, std::optional<std::string> value = std::nullopt) {
        f.go(target, reg, std::move(value));
    }
    // A tap on a form row, wherever it lies on the screen.
    void press(FormScreen& screen, const std::string& key) {
        // The event goes straight to the row's node instead of through a pointer position, so a
        // row outside the visible part answers too.
        ui::ListEvent e(key);
        screen.listRow(key)->dispatchEvent(e);
        f.idle();
    }
    // Ordering by id gives the order of insertion, so rows()[i] is the entry inserted as number i,
    // counted from 0.
    std::vector<Row> rows(const std::string& sql = "SELECT * FROM diary ORDER BY id") { return f.dbRows(sql); }
    void insert(const std::string& category, const std::string& type, const std::string& temperature,
                const std::string& date) {
        // Columns not named here, such as strength and picture, are left to the table's defaults.
        // The parameters are counted from 0, unlike those of SQLite's own bind functions, which
        // start at 1.
        auto st = std::make_shared<SqlStatement>("INSERT INTO diary (category, type, temperature, date) VALUES (?, ?, ?, ?)");
        st->setParameter(0, category);
        st->setParameter(1, type);
        st->setParameter(2, temperature);
        st->setParameter(3, date);
        // Neither the return value nor the callback is looked at; a failed insert shows up in the
        // row checks of the test that needed it.
        App::DB->executeStatement(st, [](const SqlStatement&) {});
        f.idle();
    }
};

TEST_F(DiaryForms, EachCategoryStoresItsRowsAndEmptyTextsForTheRest) {
    // Fixed before the forms open, so the stored date is known: 5 March, 14:05 becomes "5.3.2014
    // 14:05", without leading zeros in day and month. The month counts from 1 here.
    f.host->manualClock()->setLocal({2014, 3, 5, 14, 5, 0});
    // Only fever has a temperature text and only pain a strength text. An untouched row is stored
    // as its bare label, "Temperatur:" or "Stärke:", while a category without that row gives an
    // empty text.
    struct Case {
        const char* key;
        const char* type;
        const char* temperature;
        const char* strength;
    } cases[] = {
        {"allergy", "Allergie", "", ""},     {"doctor", "Arzttermin", "", ""},    {"sickness", "Erkrankung", "", ""},
        {"fever", "Fieber", "Temperatur:", ""}, {"waxination", "Impfung", "", ""}, {"pain", "Kopfschmerzen", "", "Stärke:"},
        {"medicine", "Medikament", "", ""},
    };
    for (const auto& c : cases) {
        go("diary-new", true, c.key);
        // Pasted into an SQL text, these quotes and the second statement would change its meaning.
        // The note must come back character by character, and the table must still be there to
        // read.
        form->textRow("desc")->setText("Notiz \"" + std::string(c.key) + "\"; DROP TABLE diary;");
        press(*form, "save");
        EXPECT_EQ(f.current(), "diary") << c.key;
    }
    const auto stored = rows();
    // Stops the test on a wrong count, since the loop below uses the row index for `cases` as
    // well.
    ASSERT_EQ(stored.size(), std::size(cases));
    for (size_t i = 0; i < stored.size(); ++i) {
        const auto& r = stored[i];
        const auto& c = cases[i];
        EXPECT_EQ(r.at("category"), c.key);
        EXPECT_EQ(r.at("type"), c.type);
        EXPECT_EQ(r.at("temperature"), c.temperature);
        EXPECT_EQ(r.at("strength"), c.strength);
        EXPECT_EQ(r.at("date"), "5.3.2014 14:05");
        EXPECT_EQ(r.at("description"), "Notiz \"" + std::string(c.key) + "\"; DROP TABLE diary;");
        EXPECT_EQ(r.at("medicine"), "");  // the placeholder reads as empty
        EXPECT_EQ(r.at("picture"), "");
    }
}

TEST_F(DiaryForms, AllOpensAnIllnessFormAndAnotherCategoryEmptiesEveryRow) {
    // "all" names no category of its own, so a new entry opened with it falls back to sickness.
    go("diary-new", true, "all");
    EXPECT_EQ(form->category(), "sickness");
    EXPECT_EQ(form->getListItem("type"), "Erkrankung");
    go("diary-new", true, "pain");
    form->listRow("strength")->setText("Stärke: stark");
    form->textRow("desc")->setText("zwei Stunden");
    form->setTemperature(38.5);  // no temperature row: only the kept reading changes
    go("diary-new", true, "fever");
    EXPECT_EQ(form->getTextItem("desc"), "");
    // An empty text rather than the bare label "Stärke:" tells that the fever form has no strength
    // row.
    EXPECT_EQ(form->getListItem("strength"), "");
    EXPECT_EQ(form->getListItem("temperature"), "Temperatur:");
    // The reading outlives the change of category although the row shows none: the row says
    // "Temperatur:" while temperature() still gives 38.5.
    EXPECT_DOUBLE_EQ(form->temperature(), 38.5);
    // Numbers and empty values leave the form alone.
    go("diary-new", true, "12");
    go("diary-new", true, "");
    EXPECT_EQ(form->category(), "fever");
}

TEST_F(DiaryForms, TemperatureHandOverKeepsTheOtherRows) {
    go("diary-new", true, "fever");
    form->textRow("desc")->setText("müde");
    press(*form, "temperature");
    EXPECT_EQ(f.current(), "diary-fever");
    // The form is not in the history while the fever screen is open, so the save further down
    // leads back to the diary and not to the form.
    EXPECT_EQ(f.manager().history(), (std::vector<std::string>{"welcome", "diary"}));
    // The values sit on the icon limits: 39.0 is the alert icon, 37.0 the high one, and 36.9 falls
    // just below. The last case is the one that gets saved after the loop.
    struct Case {
        const char* value;
        const char* text;
        const char* icon;
    } cases[] = {
        {"temperature:39.0", "Temperatur: 39.0°C", "ListIconFeverAlert"},
        {"temperature:37.0", "Temperatur: 37.0°C", "ListIconFeverHigh"},
        {"temperature:36.9", "Temperatur: 36.9°C", "ListIconFever"},
    };
    for (const auto& c : cases) {
        // A "temperature:" value changes that one row and leaves the form as it stands, unlike a
        // category, which empties the rows. The note typed before must therefore survive each
        // pass.
        go("diary-new", false, c.value);
        EXPECT_EQ(form->getListItem("temperature"), c.text);
        const auto* icon = static_cast<const platform::BitmapNode*>(form->listRow("temperature")->leftIcon().get());
        EXPECT_EQ(icon->bitmap(), App::assets().bitmap(c.icon)) << c.value;
        EXPECT_EQ(form->getTextItem("desc"), "müde");
    }
    press(*form, "save");
    EXPECT_EQ(f.current(), "diary");
    EXPECT_EQ(rows().back().at("temperature"), "Temperatur: 36.9°C");
}

// The editing form keeps the stored temperature text as it is, whatever it
// says, until a reading is chosen: the row, the report and the save show it,
// and the fever screen opens at the reading it gives.
TEST_F(DiaryForms, EditingKeepsTheStoredTemperatureTextUntilAReadingIsChosen) {
    // `reading` is where the fever screen opens, and the icon follows it. "38,5" with a comma
    // gives no reading, so it falls back to 36 and the plain icon, and is not cut to 38. "37 °C"
    // reads as 37 despite the space.
    struct Case {
        const char* stored;
        double reading;
        const char* icon;
    } cases[] = {
        {"Temperatur: 38,5°C", 36, "ListIconFever"},  // no number the app writes
        {"Temperatur: 37 °C", 37, "ListIconFeverHigh"},
        {"Temperatur: 39.4°C", 39.4, "ListIconFeverAlert"},
    };
    const auto& fever = *static_cast<DiaryFever*>(f.manager().screenByName("diary-fever").get());
    for (const auto& c : cases) insert("fever", "Fieber", c.stored, "5.3.2014 Abend");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.stored);
        // Ids count from 1 in the new table, so case 0 is entry 1.
        const std::string id = std::to_string(i + 1);
        go("diary-edit", true, id);
        EXPECT_EQ(edit->getListItem("temperature"), c.stored);
        const auto* icon = static_cast<const platform::BitmapNode*>(edit->listRow("temperature")->leftIcon().get());
        EXPECT_EQ(icon->bitmap(), App::assets().bitmap(c.icon));
        press(*edit, "mail");
        // The report is read by people: the reading in the German form ("38,5 °C"), as the row shows it.
        EXPECT_NE(f.host->outbox()->last().body.find(shown::storedText(c.stored).substr(11)), std::string::npos);
        press(*edit, "save");
        EXPECT_EQ(rows()[i].at("temperature"), c.stored);

        // The save closed the form, so the entry is opened again for the second half, in which a
        // reading is chosen.
        go("diary-edit", true, id);
        press(*edit, "temperature");
        EXPECT_EQ(f.current(), "diary-fever");
        EXPECT_EQ(fever.returnTarget(), "diary-edit");
        EXPECT_DOUBLE_EQ(fever.graph()->temp(), c.reading);
        // Stands in for the answer of the fever screen. From here on the text is the app's own
        // form with a point and one decimal, and the old text is gone.
        go("diary-edit", false, "temperature:38.0");
        EXPECT_EQ(edit->getListItem("temperature"), "Temperatur: 38.0°C");
        press(*edit, "save");
        EXPECT_EQ(rows()[i].at("temperature"), "Temperatur: 38.0°C");
    }
}

TEST_F(DiaryForms, MailShowsUnsavedValuesAndLeavesTheDatabaseAlone) {
    go("diary-new", true, "sickness");
    form->textRow("desc")->setText("Fieber <39 & \"müde\"");
    press(*form, "mail");
    // Mailing takes the values from the form and does not save them first.
    EXPECT_TRUE(rows().empty());
    const auto& mail = f.host->outbox()->last();
    EXPECT_EQ(mail.subject, "Gesundheitstagebuch: Erkrankung");
    EXPECT_TRUE(mail.html);
    EXPECT_TRUE(mail.attachments.empty());
    // The body is HTML, so <, & and quotes typed by the user must arrive as entities, or "<39"
    // could be read as the start of a tag. The umlaut stays as it is.
    EXPECT_NE(mail.body.find("Fieber &lt;39 &amp; &quot;müde&quot;"), std::string::npos);
    EXPECT_EQ(mail.body.find("<39"), std::string::npos);
    // Without a composer the parent is told, and nothing of the report goes to the log.
    f.host->outbox()->setAvailable(false);
    f.host->scriptedAlert()->setAnswer({});
    press(*form, "mail");
    f.idle();
    EXPECT_EQ(f.host->scriptedAlert()->lastMessage(), FormScreen::NO_MAIL_PROGRAM);
    EXPECT_FALSE(f.host->streamLog()->contains("Gesundheitstagebuch: Erkrankung"));
    // Still 1, from the first mail: the attempt without a composer does not count as sent.
    EXPECT_EQ(f.host->outbox()->sent(), 1);
}

TEST_F(DiaryForms, EditingKeepsTheStoredDateTextAndStoresThePictureAgain) {
    // A stored entry with a daytime word and a picture.
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The picture is written first because the entry stores only the file name that comes back.
    const std::string picture = App::STORAGE->saveImage(platform::Bitmap(img, 400, 300));
    auto st = std::make_shared<SqlStatement>(
        "INSERT INTO diary (category, type, temperature, date, description, picture) VALUES ('fever', 'Fieber', '', "
        "'5.3.2014 Abend', '', ?)");
    st->setParameter(0, picture);
    App::DB->executeStatement(st, [](const SqlStatement&) {});
    f.idle();
    // Passing through the list puts it into the history, so the save below returns there and not
    // to the diary screen.
    go("diary-list", true, "fever");
    go("diary-edit", true, "1");
    EXPECT_EQ(edit->getDateItem("date"), "5.3.2014 Abend");
    // An empty stored temperature shows as the bare label with the reading 36, and the save then
    // stores that label in place of the empty text.
    EXPECT_EQ(edit->getListItem("temperature"), "Temperatur:");
    EXPECT_DOUBLE_EQ(edit->temperature(), 36);
    ASSERT_TRUE(edit->getPhotoItem("picture"));
    press(*edit, "save");
    EXPECT_EQ(f.current(), "diary-list");
    const auto r = rows().front();
    EXPECT_EQ(r.at("date"), "5.3.2014 Abend");
    EXPECT_EQ(r.at("temperature"), "Temperatur:");
    // Saving writes a loaded picture to a new file, so the entry must carry the new name, and the
    // file of that name must exist.
    EXPECT_NE(r.at("picture"), picture);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(f.tempPath() + "/data/" + r.at("picture"))));
}

TEST_F(DiaryForms, SaveWhileTheStoredPictureStillLoadsKeepsIt) {
    auto st = std::make_shared<SqlStatement>(
        "INSERT INTO diary (category, type, date, picture) VALUES ('doctor', 'Arzttermin', '1.2.2015 9:30', "
        "'1400000000000.jpg')");
    App::DB->executeStatement(st, [](const SqlStatement&) {});
    f.idle();
    // The file is missing, so the picture never arrives; the record keeps its name.
    go("diary-edit", true, "1");
    EXPECT_FALSE(edit->getPhotoItem("picture"));
    press(*edit, "save");
    // With no picture loaded there is nothing to write again. The old name has to stay, or the
    // entry would lose its link to the picture.
    EXPECT_EQ(rows().front().at("picture"), "1400000000000.jpg");
}

TEST_F(DiaryForms, ListOrderHeadingsTitlesAndDeleteOfTheListedCategory) {
    // Inserted out of order on purpose: the list must sort newest first, by day and then by time,
    // and leave out the pain entry.
    insert("fever", "Fieber", "Temperatur:", "5.3.2014 Morgen");
    insert("fever", "Fieber", "Temperatur: 39.2°C", "5.3.2014 9:30");
    insert("pain", "Kopfschmerzen", "", "4.3.2014 Nacht");
    insert("fever", "Fieber", "Temperatur: 37.4°C", "6.3.2014 Mittag");
    go("diary-list", true, "fever");
    auto list = f.manager().screenByName("diary-list");
    std::vector<std::string> texts;
    // Collects the texts depth first, so a smaller index means earlier in the list. It is a
    // std::function because the lambda has to call itself by name.
    std::function<void(platform::Node&)> walk = [&](platform::Node& n) {
        if (auto* t = n.textContent()) texts.push_back(*t);
        for (auto& c : n.children()) walk(*c);
    };
    walk(*list->content());
    // A text that is not there gives texts.size(), which the checks below use to tell absent from
    // present.
    auto pos = [&](const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) - texts.begin();
    };
    EXPECT_LT(pos("6. März 2014"), pos("5. März 2014"));
    EXPECT_LT(pos("9:30"), pos("Morgen"));  // 9:30 is later than the morning's 8:00
    // Two entries fall on 5 March but share one heading.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "5. März 2014"), 1);
    EXPECT_NE(pos("Fieber: "), static_cast<long>(texts.size()));
    EXPECT_EQ(pos("4. März 2014"), static_cast<long>(texts.size()));  // the headache is not listed

    // The bare label counts as no reading, so the title ends after "Fieber: " and the icon is the
    // plain one.
    const auto noReading = DiaryList::reportOf({{"category", "fever"}, {"type", "Fieber"}, {"temperature", "Temperatur:"}, {"date", "5.3.2014 Morgen"}});
    EXPECT_EQ(noReading.title, "Fieber: ");
    EXPECT_EQ(noReading.icon, "ListIconFever");
    EXPECT_EQ(noReading.time, "Morgen");
    // The details join the given columns with line breaks, a bare label included; medicine gets
    // its own lead-in. Columns missing from the row, such as the date, are tolerated.
    const auto pain = DiaryList::reportOf({{"category", "pain"}, {"type", "Kopfschmerzen"}, {"strength", "Stärke: mittel"},
                                           {"location", "Schmerzort:"}, {"medicine", "Saft"}, {"description", "nach der Schule"}});
    EXPECT_EQ(pain.details, "Stärke: mittel\nSchmerzort:\nVerabreichte Medikamente: Saft\nnach der Schule");

    // The delete row is expected as the last child of the controls; the cast gives null for
    // another kind of node, and the next check then ends the test.
    auto del = std::dynamic_pointer_cast<ui::ListItem>(list->content()->findByName("controls")->children().back());
    ASSERT_TRUE(del);
    EXPECT_EQ(del->text(), "Alle Einträge löschen");
    EXPECT_EQ(del->type(), ui::ListItem::ACTION);  // an action, not one more entry
    auto* alert = f.host->scriptedAlert();
    // The second number is the index of the button pressed: 0 cancels, 1 deletes.
    alert->setAnswer({false, 0});  // "Abbrechen"
    del->dispatchEvent(ui::ListEvent(""));
    f.idle();
    EXPECT_EQ(alert->lastTitle(), "Wirklich löschen?");
    // The count covers the listed category, 3 of the 4 stored entries.
    EXPECT_EQ(alert->lastMessage(), "Alle Einträge unter „Fieber“ löschen? Das sind 3 Einträge, und das Löschen lässt "
                                    "sich nicht rückgängig machen.");
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(f.current(), "diary-list");

    alert->setAnswer({false, 1});  // "Löschen"
    del->dispatchEvent(ui::ListEvent(""));
    f.idle();
    // Deleting removes the three fever entries, spares the pain entry and leaves the list for the
    // diary screen.
    const auto left = rows();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].at("category"), "pain");
    EXPECT_EQ(f.current(), "diary");
}

TEST_F(DiaryForms, EmptyFeverListShowsTheCurveButtonAdviceAndNoDeleteRow) {
    go("diary-list", true, "fever");
    auto list = f.manager().screenByName("diary-list");
    auto controls = list->content()->findByName("controls");
    EXPECT_TRUE(controls->findByName("btnCurve"));
    // The empty note, then only the doctor card: no delete row.
    const auto& children = controls->children();
    // Guards the index below: size() is unsigned, so with fewer than two children size() - 2 would
    // wrap to a huge number.
    ASSERT_GE(children.size(), 2u);
    auto note = children[children.size() - 2];
    ASSERT_TRUE(note->textContent());
    EXPECT_EQ(*note->textContent(), DiaryList::EMPTY);
    EXPECT_STREQ(children.back()->className(), "DoctorCard");
}

// An empty list says where nothing is: in its category, or in the whole diary.
TEST_F(DiaryForms, AnEmptyListNamesWhatIsEmpty) {
    const struct {
        const char* type;
        const char* note;
    } cases[] = {{"all", DiaryList::EMPTY_ALL}, {"doctor", DiaryList::EMPTY}, {"pain", DiaryList::EMPTY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        go("diary-list", true, c.type);
        const auto controls = f.manager().screenByName("diary-list")->content()->findByName("controls");
        std::vector<std::string> texts;
        // Looks at the direct children only, which is where the note stands.
        for (const auto& child : controls->children())
            if (child->textContent()) texts.push_back(*child->textContent());
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.note), texts.end());
        // The conversion to std::string makes this compare characters; two plain C strings would
        // be compared by address. The other note must be absent, so that a list showing both does
        // not pass.
        const std::string other = c.note == std::string(DiaryList::EMPTY) ? DiaryList::EMPTY_ALL : DiaryList::EMPTY;
        EXPECT_EQ(std::find(texts.begin(), texts.end(), other), texts.end());
    }
}

}  // namespace
