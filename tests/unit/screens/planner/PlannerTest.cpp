/*
 * Drives the planner's menu, form, list and edit screens through one running application and
 * compares what they show with what the planner table holds. Tests move between screens by name,
 * send events to rows, pick entries from the selector that opens, and then read the table back or
 * collect the texts on display. Stored events are inserted before the list is shown, because
 * showing it is what brings new rows into view. The clock is set by hand in the set-up, so
 * expected dates can be written as plain text.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <functional>

#include "store/Database.h"
#include "store/Storage.h"
#include "platform/BitmapNode.h"
#include "platform/Stage.h"
#include "screens/planner/PlannerEdit.h"
#include "screens/planner/PlannerList.h"
#include "screens/planner/PlannerNew.h"
#include "support/AppFixture.h"
#include "ui/DateItem.h"
#include "ui/DatePicker.h"
#include "ui/Label.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/ReportEvent.h"
#include "ui/ReportItem.h"
#include "ui/ScrollSelector.h"
#include "ui/TextItem.h"

namespace {

using Row = std::map<std::string, std::string>;

struct PlannerScreens : public ::testing::Test {
    AppFixture f;
    // Both pointers are borrowed from the screen manager and stay in use across many showings, so
    // the tests rely on a screen being the same object each time it opens, even when its rows are
    // rebuilt.
    PlannerNew* form = nullptr;
    PlannerEdit* edit = nullptr;

    void SetUp() override {
        f.start();
        f.idle();  // the database is ready
        // Year, month, day, hour, minute, second, with the month counted from 1: this is the
        // source of every expected "5.3.2014 14:05". Move it and those expectations, and the sort
        // position of newly saved events, move too.
        f.host->manualClock()->setLocal({2014, 3, 5, 14, 5, 0});
        form = static_cast<PlannerNew*>(f.manager().screenByName("planner-new").get());
        edit = static_cast<PlannerEdit*>(f.manager().screenByName("planner-edit").get());
        // Starting on the menu puts "planner" on the history of every forward step that follows,
        // which is why saving a new event leads back there.
        go("planner", true);
    }
    // The tests pass true for reg on a forward step and false when a screen is merely shown again;
    // value carries the category for a new event or the row id for an edit.
    void go(const std::string& target, bool reg, std::optional<std::string> value = std::nullopt) {
        f.go(target, reg, std::move(value));
    }
    // A tap on a row, wherever it lies on the screen.
    void press(platform::Node& row, std::optional<std::string> key) {
        ui::ListEvent e(std::move(key));
        row.dispatchEvent(e);
        // Lets pending work finish, so a screen change or selector caused by the event is in place
        // before the next check.
        f.idle();
    }
    // The key both finds the row and travels in the event. The row must exist for the current
    // category, since the lookup is dereferenced unchecked: "amount" works on a "bottle" form but
    // not on a "sleep" form.
    void press(FormScreen& screen, const std::string& key) { press(*screen.listRow(key), key); }
    std::shared_ptr<ui::ScrollSelector> selector() { return f.selector(); }
    std::vector<std::pair<std::string, std::string>> offered() { return f.offered(); }
    // A failed assertion leaves only this helper, not the calling test, so the value is printed to
    // show which choice went wrong. The second check holds the rule that a choice closes the
    // selector.
    void choose(const std::string& value) {
        ASSERT_TRUE(f.choose(value)) << value;
        EXPECT_FALSE(selector());
    }
    void cancel() { ASSERT_TRUE(f.cancelSelector()); }
    // Ordering by id makes the index follow the order of insertion: rows().at(0) is the first
    // event stored.
    std::vector<Row> rows() { return f.dbRows("SELECT * FROM planner ORDER BY id"); }
    void insert(const std::vector<std::string>& v) {  // category, type, amount, date, duration, description, picture
        // Goes through the form's own statement, so test rows are laid out like saved ones. Note
        // that the date stands before the duration in the parameter order.
        auto st = std::make_shared<SqlStatement>(PlannerNew::INSERT);
        // Binds all seven parameters and fills a short list up with empty texts: six values leave
        // parameter 6, the picture, empty.
        for (int i = 0; i < 7; ++i) st->setParameter(i, i < static_cast<int>(v.size()) ? v[i] : std::string());
        App::DB->executeStatement(st, [](const SqlStatement&) {});
        // Waiting here keeps ids in call order. The tests count on that, opening "2" for the
        // second event inserted.
        f.idle();
    }
    // Child 0 is the new-event row, day headings and reports follow, and the delete row comes last
    // once something is stored.
    std::shared_ptr<platform::Node> listColumn() {
        return f.manager().screenByName("planner-list")->content()->findByName("controls");
    }
    // Every text shown on a screen, in display order.
    std::vector<std::string> texts(const platform::Node& root) {
        std::vector<std::string> out;
        // Walks depth first and takes a node's own text before those of its children. It is a
        // std::function because the lambda has to capture itself in order to recurse.
        std::function<void(const platform::Node&)> walk = [&](const platform::Node& n) {
            if (auto* t = n.textContent()) out.push_back(*t);
            for (auto& c : n.children()) walk(*c);
        };
        walk(root);
        return out;
    }
    // Probes five keys in a fixed order, so the result tells which rows exist and not how they are
    // arranged. The date and description rows are missing from it because they are reached through
    // other accessors.
    std::vector<std::string> rowKeys(FormScreen& screen) {
        std::vector<std::string> keys;
        for (const char* k : {"type", "amount", "duration", "mail", "save"})
            if (screen.listRow(k)) keys.push_back(k);
        return keys;
    }
};

// Saves one event per category through the real form, then compares the whole table with the case
// list. The last case uses a key that the type lists do not offer, and its type text is then the
// key itself.
TEST_F(PlannerScreens, EachCategoryStoresItsRowsAndEmptyTextsForTheRest) {
    struct Case {
        const char* key;
        const char* type;
        const char* amountChoice;    // chosen in the amount list, or null
        const char* durationChoice;  // chosen in the duration list, or null
        // Expected column text, caption included. The three outcomes differ: "Menge: 120 ml" after
        // a choice, "Menge:" when the row was left untouched, and an empty text when the category
        // has no such row, as with "sleep".
        const char* amount;
        const char* duration;
        const char* daytime;  // a daytime button of the date picker, or null
        // The day followed by the clock time, or by a daytime word in its place when a daytime
        // button was used.
        const char* date;
    } cases[] = {
        {"bottle", "Stillen / Fläschchen", "120 ml", "1 h 30 min", "Menge: 120 ml", "Dauer: 1 h 30 min", nullptr,
         "5.3.2014 14:05"},
        {"glas", "Gläschen geben", nullptr, nullptr, "Menge:", "Dauer:", ui::DatePickerEvent::EVENING_SELECTED,
         "5.3.2014 Abend"},
        {"sleep", "Schlaf", nullptr, "12 h 00 min", "", "Dauer: 12 h 00 min", ui::DatePickerEvent::NIGHT_SELECTED,
         "5.3.2014 Nacht"},
        {"diaper", "Windeln wechseln", nullptr, nullptr, "", "", nullptr, "5.3.2014 14:05"},
        {"reminder", "Erinnerung", nullptr, nullptr, "", "", ui::DatePickerEvent::MORNING_SELECTED, "5.3.2014 Morgen"},
        {"note", "Notiz", nullptr, nullptr, "", "", nullptr, "5.3.2014 14:05"},
        {"breastfeed", "breastfeed", "0 ml", nullptr, "Menge: 0 ml", "Dauer:", nullptr, "5.3.2014 14:05"},
    };
    for (const auto& c : cases) {
        // Passing the key opens a form for that category. The save at the end of each pass returns
        // to the menu, so the next pass starts from the same place.
        go("planner-new", true, c.key);
        EXPECT_EQ(form->getListItem("type"), c.type);
        if (c.amountChoice) {
            press(*form, "amount");
            choose(c.amountChoice);
        }
        if (c.durationChoice) {
            press(*form, "duration");
            choose(c.durationChoice);
        }
        if (c.daytime) {
            press(*form->dateRow(), std::nullopt);
            // An opened picker is the last child of the container. The cast gives null if
            // something else lies there, and the assertion then stops the test before the event is
            // sent.
            auto picker = std::dynamic_pointer_cast<ui::DatePicker>(
                f.manager().container()->childAt(f.manager().container()->numChildren() - 1));
            ASSERT_TRUE(picker) << c.key;
            // Sent to the picker itself, in place of a press on its daytime button.
            ui::DatePickerEvent e(c.daytime);
            picker->dispatchEvent(e);
            f.idle();
        }
        // Quotes and SQL inside the text must come back letter for letter, and the table must
        // survive to take the next case.
        form->textRow("desc")->setText("Brei \"" + std::string(c.key) + "\"'); DROP TABLE planner;--");
        press(*form, "save");
        EXPECT_EQ(f.current(), "planner") << c.key;
    }
    const auto stored = rows();
    // Has to be fatal: the loop below pairs stored row i with case i, which needs equal counts as
    // well as the id order.
    ASSERT_EQ(stored.size(), std::size(cases));
    for (size_t i = 0; i < stored.size(); ++i) {
        const auto& r = stored[i];
        const auto& c = cases[i];
        SCOPED_TRACE(c.key);
        EXPECT_EQ(r.at("category"), c.key);
        EXPECT_EQ(r.at("type"), c.type);
        EXPECT_EQ(r.at("amount"), c.amount);
        EXPECT_EQ(r.at("duration"), c.duration);
        EXPECT_EQ(r.at("date"), c.date);
        EXPECT_EQ(r.at("description"), "Brei \"" + std::string(c.key) + "\"'); DROP TABLE planner;--");
        EXPECT_EQ(r.at("picture"), "");
    }
}

// Checks the ends and a few inner entries of both lists, then cancels each one to show that the
// row keeps its bare caption.
TEST_F(PlannerScreens, ChoiceListsRunFromFirstToLastEntryAndCancelKeepsTheRow) {
    go("planner-new", true, "bottle");
    press(*form, "amount");
    auto amounts = offered();
    // Steps of 10 ml from 0 to 500 make 51 entries, so index 12 is 12 × 10 = 120 ml and index 50
    // is 500 ml.
    ASSERT_EQ(amounts.size(), 51u);
    EXPECT_EQ(amounts.front(), std::make_pair(std::string("0 ml"), std::string("0 ml")));
    EXPECT_EQ(amounts[12].first, "120 ml");
    EXPECT_EQ(amounts.back().first, "500 ml");
    cancel();
    EXPECT_EQ(form->getListItem("amount"), "Menge:");
    press(*form, "duration");
    auto durations = offered();
    // Half-hour steps without a zero entry: index i stands for (i + 1) × 30 minutes, so index 2 is
    // 90 minutes, "1 h 30 min", and index 23 is 720 minutes, "12 h 00 min".
    ASSERT_EQ(durations.size(), 24u);
    EXPECT_EQ(durations[0].first, "0 h 30 min");
    EXPECT_EQ(durations[1].first, "1 h 00 min");
    EXPECT_EQ(durations[2].first, "1 h 30 min");
    EXPECT_EQ(durations.back().first, "12 h 00 min");
    cancel();
    EXPECT_FALSE(selector());
    EXPECT_EQ(form->getListItem("duration"), "Dauer:");
}

TEST_F(PlannerScreens, MenuChoiceOpensTheFormAndAnotherTypeEmptiesEveryRow) {
    auto menu = f.manager().screenByName("planner");
    // The menu's list is found by class name, as the first child that reports "List"; its first
    // row is the one for a new event.
    auto newRow = std::find_if(menu->content()->children().begin(), menu->content()->children().end(),
                               [](const auto& n) { return n->className() == std::string("List"); });
    ASSERT_NE(newRow, menu->content()->children().end());
    auto first = (*newRow)->childAt(0);
    // Cancelling leaves the menu where it was.
    press(*first, "planner-new");
    // The menu words its choices differently from the form, "Schlafen" here and "Schlaf" there,
    // but both carry the value "sleep". That value decides the category.
    EXPECT_EQ(offered().at(2), std::make_pair(std::string("Schlafen"), std::string("sleep")));
    EXPECT_EQ(offered().at(4), std::make_pair(std::string("Erinnerung erstellen"), std::string("reminder")));
    cancel();
    EXPECT_EQ(f.current(), "planner");
    EXPECT_FALSE(selector());
    press(*first, "planner-new");
    choose("sleep");
    EXPECT_EQ(f.current(), "planner-new");
    // The history holds the screens left behind, not the current one.
    EXPECT_EQ(f.manager().history(), (std::vector<std::string>{"welcome", "planner"}));
    EXPECT_EQ(form->getListItem("type"), "Schlaf");
    EXPECT_EQ(rowKeys(*form), (std::vector<std::string>{"type", "duration", "mail", "save"}));

    // Fills an amount and a description under "bottle" so that the later change to "sleep" has
    // something to clear.
    press(*form, "type");
    choose("bottle");
    EXPECT_EQ(rowKeys(*form), (std::vector<std::string>{"type", "amount", "duration", "mail", "save"}));
    press(*form, "amount");
    choose("200 ml");
    form->textRow("desc")->setText("halb getrunken");
    // The form's own type list names "Schlaf"; choosing it builds a fresh form.
    press(*form, "type");
    EXPECT_EQ(offered().at(2), std::make_pair(std::string("Schlaf"), std::string("sleep")));
    choose("sleep");
    EXPECT_EQ(form->category(), "sleep");
    EXPECT_EQ(form->getListItem("type"), "Schlaf");
    EXPECT_EQ(rowKeys(*form), (std::vector<std::string>{"type", "duration", "mail", "save"}));
    EXPECT_EQ(form->getTextItem("desc"), "");
    // A row the form does not have reads as an empty text, unlike an untouched row, which reads as
    // its caption.
    EXPECT_EQ(form->getListItem("amount"), "");
    for (const char* key : {"diaper", "reminder", "note"}) {
        go("planner-new", true, key);
        EXPECT_EQ(rowKeys(*form), (std::vector<std::string>{"type", "mail", "save"})) << key;
    }
    // A step back or a tab brings no value and leaves the form alone.
    go("planner-new", false, std::nullopt);
    // "note" was the last key of the loop above; showing the form without a value must not reset
    // it.
    EXPECT_EQ(form->category(), "note");
}

TEST_F(PlannerScreens, MailReportsTheUnsavedRowsInOrderWithoutTouchingTheDatabase) {
    go("planner-new", true, "glas");
    press(*form, "duration");
    choose("0 h 30 min");
    form->textRow("desc")->setText("Karotte <mit> & \"Kartoffel\"");
    press(*form, "mail");
    // The mail is built from the form's rows alone, so nothing has been stored at this point.
    EXPECT_TRUE(rows().empty());
    const auto& mail = f.host->outbox()->last();
    EXPECT_EQ(mail.subject, "Tagesplaner: Gläschen geben");
    EXPECT_TRUE(mail.html);
    EXPECT_TRUE(mail.attachments.empty());
    const std::string& body = mail.body;
    // The markup between a caption and its value. Searching for caption, markup and value as one
    // piece proves that the value sits in the cell beside its own caption.
    const std::string cell = "</b></td><td valign='top' style='font-family:Arial;'>";
    const auto typ = body.find("<b>Typ:" + cell + "Gläschen geben</td>");
    const auto amount = body.find("<b>Menge:" + cell + "</td>");  // untouched: an empty value
    const auto date = body.find("<b>Datum:" + cell + "5.3.2014 14:05</td>");
    // The value is what follows the caption in "Dauer: 0 h 30 min", so its leading space stays.
    const auto duration = body.find("<b>Dauer:" + cell + " 0 h 30 min</td>");
    const auto desc = body.find("<b>Beschreibung:" + cell + "Karotte &lt;mit&gt; &amp; &quot;Kartoffel&quot;</td>");
    // Checking the last position is enough. npos is the largest size_t, so an earlier part that is
    // missing makes its own "less than" below fail: if amount were npos, amount < date could not
    // hold.
    ASSERT_NE(desc, std::string::npos);
    EXPECT_LT(typ, amount);
    EXPECT_LT(amount, date);
    EXPECT_LT(date, duration);
    EXPECT_LT(duration, desc);

    // A nappy change has neither amount nor duration in its report.
    go("planner-new", true, "diaper");
    press(*form, "mail");
    EXPECT_EQ(f.host->outbox()->last().subject, "Tagesplaner: Windeln wechseln");
    EXPECT_EQ(f.host->outbox()->last().body.find("Menge:"), std::string::npos);
    EXPECT_EQ(f.host->outbox()->last().body.find("Dauer:"), std::string::npos);
}

// Covers the empty list, the sorting with headings, the content of each report and the step from a
// report to the edit screen.
TEST_F(PlannerScreens, ListShowsLatestFirstUnderOneHeadingPerDayWithDaytimeWordsInPlace) {
    go("planner-list", true);
    // An empty history: the new-event row and a note that nothing is stored yet.
    ASSERT_EQ(listColumn()->numChildren(), 2);
    EXPECT_EQ(texts(*listColumn()), (std::vector<std::string>{"Neues Ereignis hinzufügen", PlannerList::EMPTY}));

    // Inserted out of time order on purpose; the ids 1 to 5 follow the calls, while the display
    // order must come from the dates.
    insert({"bottle", "Stillen / Fläschchen", "Menge:", "5.3.2014 17:59", "Dauer:", ""});
    insert({"sleep", "Schlaf", "", "5.3.2014 Abend", "Dauer: 1 h 00 min", "tief"});
    insert({"note", "Notiz", "", "5.3.2014 18:01", "", ""});
    insert({"diaper", "Windeln wechseln", "", "4.3.2014 Nacht", "", ""});
    insert({"breastfeed", "Stillen", "Menge: 90 ml", "6.3.2014 Morgen", "Dauer:", ""});
    // Shows the list once more so that it picks up the five new rows.
    go("planner-list", false);
    const auto shown = texts(*listColumn());
    // A text that is not shown gives shown.size(), beyond any real position, so a comparison with
    // a missing text on its left fails.
    auto pos = [&](const std::string& t) { return std::find(shown.begin(), shown.end(), t) - shown.begin(); };
    EXPECT_EQ(shown.front(), "Neues Ereignis hinzufügen");
    EXPECT_LT(pos("6. März 2014"), pos("5. März 2014"));
    EXPECT_LT(pos("5. März 2014"), pos("4. März 2014"));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "5. März 2014"), 1);
    // "Abend" has to sort between 17:59 and 18:01 although it carries no clock time.
    EXPECT_LT(pos("18:01"), pos("Abend"));
    EXPECT_LT(pos("Abend"), pos("17:59"));
    EXPECT_EQ(shown.back(), "Tagesverlauf löschen");

    // Report rows: title, time and body; the unknown feeding key still has the bottle icon.
    std::vector<ui::ReportItem*> reports;
    // The cast skips headings and the other rows. The pointers stay owned by the column, so they
    // may be used only until the list is rebuilt.
    for (const auto& c : listColumn()->children())
        if (auto* r = dynamic_cast<ui::ReportItem*>(c.get())) reports.push_back(r);
    ASSERT_EQ(reports.size(), 5u);
    // The fifth insert has the latest day, 6 March, and so comes first.
    EXPECT_EQ(reports[0]->id(), 5);
    ASSERT_TRUE(reports[0]->leftIcon());
    EXPECT_EQ(reports[0]->leftIcon()->bitmap(), App::assets().bitmap("ListIconBottle"));
    // In display order, not insert order. The body joins amount, duration and description with
    // line breaks and leaves out empty ones: "Schlaf" has no amount, so its body starts with the
    // duration.
    struct Expect {
        const char* title;
        const char* time;
        const char* body;  // null: no body
    } expected[] = {
        {"Stillen", "Morgen", "Menge: 90 ml\nDauer:"}, {"Notiz", "18:01", nullptr},
        {"Schlaf", "Abend", "Dauer: 1 h 00 min\ntief"}, {"Stillen / Fläschchen", "17:59", "Menge:\nDauer:"},
        {"Windeln wechseln", "Nacht", nullptr},
    };
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(reports[i]->leftLabel()->text(), expected[i].title);
        EXPECT_EQ(reports[i]->rightLabel()->text(), expected[i].time);
        if (expected[i].body) {
            ASSERT_TRUE(reports[i]->body());
            EXPECT_EQ(reports[i]->body()->text(), expected[i].body);
        } else {
            // Either form counts as no body: no label at all, or a label with an empty text.
            EXPECT_TRUE(!reports[i]->body() || reports[i]->body()->text().empty());
        }
    }

    // A report row opens its event for editing; the feeding key no list offers
    // keeps its stored type text, without an icon, and both its choice rows.
    ui::ReportEvent open(reports[0]->id());
    reports[0]->dispatchEvent(open);
    f.idle();
    EXPECT_EQ(f.current(), "planner-edit");
    EXPECT_EQ(edit->id(), 5);
    EXPECT_EQ(edit->getListItem("type"), "Stillen");
    EXPECT_FALSE(edit->listRow("type")->leftIcon());
    EXPECT_EQ(rowKeys(*edit), (std::vector<std::string>{"type", "amount", "duration", "mail", "save"}));
    EXPECT_EQ(edit->getListItem("amount"), "Menge: 90 ml");
    EXPECT_EQ(edit->getDateItem("date"), "6.3.2014 Morgen");
}

TEST_F(PlannerScreens, NewEventFromTheListComesBackToTheReloadedList) {
    insert({"diaper", "Windeln wechseln", "", "5.3.2014 8:00", "", ""});
    go("planner-list", true);
    press(*listColumn()->childAt(0), "planner-new");
    // Caption and value of each entry, in the order offered; the comparison covers order and
    // completeness at once.
    const std::vector<std::pair<std::string, std::string>> types{
        {"Stillen / Fläschchen", "bottle"}, {"Gläschen geben", "glas"}, {"Schlaf", "sleep"},
        {"Windeln wechseln", "diaper"},     {"Erinnerung", "reminder"}, {"Notiz", "note"},
    };
    EXPECT_EQ(offered(), types);
    choose("reminder");
    EXPECT_EQ(f.current(), "planner-new");
    // With the list on the history, saving goes back to it instead of to the menu.
    EXPECT_EQ(f.manager().history(), (std::vector<std::string>{"welcome", "planner", "planner-list"}));
    form->textRow("desc")->setText("Impftermin");
    press(*form, "save");
    EXPECT_EQ(f.current(), "planner-list");
    const auto shown = texts(*listColumn());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Erinnerung"), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Impftermin"), 1);
    // Index 0 is the new-event row, 1 the day heading and 2 the title of the first report.
    EXPECT_EQ(shown.at(2), "Erinnerung");  // 14:05 comes before the morning's nappy
}

TEST_F(PlannerScreens, DeletingTheListedEventsReturnsToTheMenuAndEmptiesTheList) {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // Returns the file name that goes into the picture column; the file itself lies under the data
    // folder, where the last part of the test looks for it.
    const std::string picture = App::STORAGE->saveImage(platform::Bitmap(img, 64, 48));
    insert({"bottle", "Stillen / Fläschchen", "Menge: 60 ml", "5.3.2014 9:00", "Dauer:", "", picture});
    insert({"note", "Notiz", "", "6.3.2014 Mittag", "", "Arzt anrufen"});
    go("planner-list", true);
    auto del = std::dynamic_pointer_cast<ui::ListItem>(listColumn()->children().back());
    ASSERT_TRUE(del);
    EXPECT_EQ(del->text(), "Tagesverlauf löschen");
    EXPECT_EQ(del->type(), ui::ListItem::ACTION);
    auto* alert = f.host->scriptedAlert();
    // The second number picks the answer: 0 leaves everything in place, 1 carries out the
    // deletion. It has to be set before the press, because the question is asked and answered
    // during it.
    alert->setAnswer({false, 0});
    press(*del, std::string());
    EXPECT_EQ(alert->lastMessage(), "Den ganzen Tagesverlauf löschen? Das sind 2 Ereignisse, und das Löschen lässt sich "
                                    "nicht rückgängig machen.");
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(f.current(), "planner-list");
    alert->setAnswer({false, 1});
    press(*del, std::string());
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(f.current(), "planner");
    // Returning to the menu takes "planner" off the history again, so only "welcome" is left.
    EXPECT_EQ(f.manager().history(), (std::vector<std::string>{"welcome"}));
    // Rows only: the picture file stays.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(f.tempPath() + "/data/" + picture)));
    go("planner-list", true);
    EXPECT_EQ(texts(*listColumn()), (std::vector<std::string>{"Neues Ereignis hinzufügen", PlannerList::EMPTY}));
}

TEST_F(PlannerScreens, EditingKeepsTheDaytimeWordAndStoresThePictureAgain) {
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::red);
    const std::string picture = App::STORAGE->saveImage(platform::Bitmap(img, 400, 300));
    // Amount and duration are stored empty although "bottle" has both rows. The edit form shows
    // them as bare captions, and saving writes those captions back.
    insert({"bottle", "Stillen / Fläschchen", "", "5.3.2014 Morgen", "", "", picture});
    // A day other than the clock's shows that editing keeps the stored date and does not put in
    // the current one.
    insert({"sleep", "Schlaf", "", "24.12.2013 21:07", "Dauer: 2 h 30 min", "Mittagsschlaf"});
    // The list is opened first so that it is on the history and saving the edit returns to it.
    go("planner-list", true);
    go("planner-edit", true, "1");
    EXPECT_EQ(edit->getListItem("type"), "Stillen / Fläschchen");
    EXPECT_FALSE(edit->listRow("type")->rightIcon());
    EXPECT_EQ(edit->getListItem("amount"), "Menge:");
    EXPECT_EQ(edit->getListItem("duration"), "Dauer:");
    EXPECT_EQ(edit->dateRow()->timeLabel()->text(), "Morgen");
    EXPECT_EQ(edit->getDateItem("date"), "5.3.2014 Morgen");
    // An empty description is displayed as "...", yet the save below must store an empty text and
    // not the dots.
    EXPECT_EQ(edit->textRow("desc")->text(), "...");
    ASSERT_TRUE(edit->getPhotoItem("picture"));
    // The type row of a stored event does nothing.
    press(*edit, "type");
    EXPECT_FALSE(selector());
    // Its mail reports the untouched amount with an empty value and attaches the photo.
    press(*edit, "mail");
    const auto& mail = f.host->outbox()->last();
    EXPECT_EQ(mail.subject, "Tagesplaner: Stillen / Fläschchen");
    EXPECT_NE(mail.body.find("<b>Menge:</b></td><td valign='top' style='font-family:Arial;'></td>"), std::string::npos);
    ASSERT_EQ(mail.attachments.size(), 1u);
    EXPECT_EQ(mail.attachments[0].mimeType, "image/jpeg");
    press(*edit, "save");
    EXPECT_EQ(f.current(), "planner-list");
    // A copy of the first row, taken after the save; r is filled again later for the second event.
    auto r = rows().at(0);
    EXPECT_EQ(r.at("date"), "5.3.2014 Morgen");
    EXPECT_EQ(r.at("amount"), "Menge:");
    EXPECT_EQ(r.at("duration"), "Dauer:");
    EXPECT_EQ(r.at("description"), "");
    // Saving writes the photo to a new file, so the stored name changes and must point to a file
    // that exists.
    EXPECT_NE(r.at("picture"), picture);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(f.tempPath() + "/data/" + r.at("picture"))));
    EXPECT_EQ(r.at("category"), "bottle");
    EXPECT_EQ(r.at("type"), "Stillen / Fläschchen");

    // A clock time comes back with its colon and is stored unchanged; a change is stored.
    go("planner-edit", true, "2");
    EXPECT_EQ(rowKeys(*edit), (std::vector<std::string>{"type", "duration", "mail", "save"}));
    EXPECT_EQ(edit->dateRow()->timeLabel()->text(), "21:07");
    EXPECT_EQ(edit->getTextItem("desc"), "Mittagsschlaf");
    // Only the duration is changed, so each of the other columns checked below must come back as
    // it was inserted.
    press(*edit, "duration");
    choose("3 h 00 min");
    press(*edit, "save");
    r = rows().at(1);
    EXPECT_EQ(r.at("date"), "24.12.2013 21:07");
    EXPECT_EQ(r.at("duration"), "Dauer: 3 h 00 min");
    EXPECT_EQ(r.at("description"), "Mittagsschlaf");
    EXPECT_EQ(r.at("picture"), "");
}

TEST_F(PlannerScreens, DeleteButtonRemovesOnlyTheEditedEvent) {
    insert({"diaper", "Windeln wechseln", "", "5.3.2014 8:00", "", ""});
    insert({"reminder", "Erinnerung", "", "5.3.2014 Abend", "", "Impftermin"});
    go("planner-list", true);
    go("planner-edit", true, "2");
    EXPECT_EQ(rowKeys(*edit), (std::vector<std::string>{"type", "mail", "save"}));
    auto button = f.manager().screenByName("planner-edit")->findByName("btnDelete");
    ASSERT_TRUE(button);
    auto* alert = f.host->scriptedAlert();
    alert->setAnswer({false, 0});
    // The button takes a plain tap, unlike the list rows with their keyed events, and each tap
    // gets an event object of its own.
    platform::Event cancelled(platform::pointer::TAP, true);
    button->dispatchEvent(cancelled);
    f.idle();
    // The question is put together from the stored type and date, daytime word included.
    EXPECT_EQ(alert->lastMessage(), "Diesen Eintrag „Erinnerung“ vom 5.3.2014 Abend löschen? Das Löschen lässt sich "
                                    "nicht rückgängig machen.");
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(f.current(), "planner-edit");
    alert->setAnswer({false, 1});
    platform::Event tap(platform::pointer::TAP, true);
    button->dispatchEvent(tap);
    f.idle();
    EXPECT_EQ(f.current(), "planner-list");
    const auto left = rows();
    // Must be fatal, since the next line reads the first element.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].at("category"), "diaper");
    const auto shown = texts(*listColumn());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Erinnerung"), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Windeln wechseln"), 1);
}

}  // namespace

// Stands after the unnamed namespace has closed; its names remain visible in the rest of the file,
// so the fixture can still be used.
TEST_F(PlannerScreens, AGrowingDescriptionPushesTheRowsBelowDownWhileItIsTyped) {
    go("planner-new", true, "note");
    auto desc = form->textRow("desc");
    ASSERT_NE(desc, nullptr);
    // Bounds in application coordinates, because the tap below is given in those and aims at the
    // middle of the field.
    const auto field = desc->field()->boundsIn(&f.app());
    f.tap(field.x + field.w / 2, field.y + field.h / 2);
    ASSERT_TRUE(desc->field()->hasFocus());
    const double before = desc->height();
    // Twelve times ten characters make 120, each sent as its own key press, so the field has to
    // grow while it is in use. Splitting into code points keeps each press to one whole character.
    for (int i = 0; i < 12; ++i)
        for (char32_t ch : QString("Oma kommt ").toUcs4()) f.key(0, QString::fromUcs4(&ch, 1).toStdString());
    // Moving the rows about during typing must not take the focus from the field.
    ASSERT_TRUE(desc->field()->hasFocus());
    ASSERT_GT(desc->height(), before + 60);  // several lines now
    auto mail = form->listRow("mail");
    ASSERT_NE(mail, nullptr);
    // Only a lower bound, as other rows may lie between the description and the mail row.
    EXPECT_GE(mail->y(), desc->y() + desc->height());
}
