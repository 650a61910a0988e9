/*
 * Walks the child screens as a user would, by taps, form rows and history steps, and checks both
 * what the screens show and what the tables hold afterwards. The overview screen has three faces,
 * and much turns on which one it picks: a stored child's id opens its card, no id gives the list
 * of children, and no matching child gives the invitation. Saving and deleting lead back to it, so
 * the tests read its labels after acting. Where an age is checked, the clock is set first.
 */
#include <QFile>

#include "screens/baby/BabyFixture.h"
#include "screens/baby/Baby.h"
#include "screens/baby/BabyCreate.h"
#include "screens/baby/BabyDataEdit.h"
#include "screens/baby/BabyDetail.h"
#include "screens/baby/BabyInfo.h"
#include "ui/BitmapButton.h"
#include "ui/DateItem.h"
#include "ui/FrameLarge.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/PhotoItem.h"
#include "ui/TextItem.h"

namespace {

struct BabyScreens : BabyFixture {
    Baby* overview = nullptr;
    BabyCreate* create = nullptr;
    BabyDataEdit* dataEdit = nullptr;

    void SetUp() override {
        // The app must be started before its screens can be looked up.
        BabyFixture::SetUp();
        overview = screen<Baby>("baby");
        create = screen<BabyCreate>("baby-create");
        dataEdit = screen<BabyDataEdit>("baby-data-edit");
    }
    bool fileExists(const std::string& name) {
        // An empty name would lead to the data folder itself, which QFile::exists accepts as well;
        // it has to count as no file.
        return !name.empty() && QFile::exists(QString::fromStdString(f.tempPath() + "/data/" + name));
    }
};

TEST_F(BabyScreens, StagesOpenTheirPagesAndBackReturnsToTheList) {
    go("baby-info", true, "4");
    auto* info = screen<BabyInfo>("baby-info");
    auto* detail = screen<BabyDetail>("baby-detail");
    ASSERT_EQ(info->list()->count(), 12);
    // The rows must stand in the order of BabyInfo::stages(), since row i is held against the page
    // name of stage i.
    for (int i = 0; i < info->list()->count(); ++i) {
        auto row = info->list()->itemAt(i);
        tapRow(*row);
        ASSERT_EQ(f.current(), "baby-detail") << row->text();
        EXPECT_EQ(detail->pageName(), BabyInfo::stages()[i].second);
        ASSERT_TRUE(detail->page()) << detail->pageName();
        EXPECT_EQ(detail->content()->childIndex(detail->page().get()) >= 0, true);
        // Each round returns to the list, so the next row is tapped on the screen that shows it.
        go("history", false);
        EXPECT_EQ(f.current(), "baby-info");
    }
    // Another page replaces the one shown; a missing page leaves the screen empty.
    go("baby-detail", true, "pageMilestone3");
    go("baby-detail", false, "pageMilestone9");
    int pages = 0;
    // The comparison adds 0 or 1, so pages counts how often the current page hangs in the content.
    for (const auto& child : detail->content()->children()) pages += child == detail->page();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(detail->content()->numChildren(), 1);
    go("baby-detail", false, "pageMilestoneNone");
    EXPECT_FALSE(detail->page());
    EXPECT_EQ(detail->content()->numChildren(), 0);
    EXPECT_TRUE(f.host->streamLog()->contains("File not found!"));
}

TEST_F(BabyScreens, CreatingAnUntouchedChildStoresThePlaceholdersAndOpensItsCard) {
    // Set before the form opens, since the date row starts at the current time. The same day is
    // the birthday, so the age below is zero.
    f.host->manualClock()->setLocal({2013, 3, 10, 9, 5, 0});
    go("baby", true);
    EXPECT_EQ(overview->face(), Baby::Face::Invitation);
    // A node without a parent is not on display.
    EXPECT_FALSE(overview->buttonPlus()->parent());
    go("baby-create", true);
    EXPECT_EQ(create->getTextItem("name"), "...");
    press(*create, "save");

    const auto stored = rows("SELECT id, name, birthday, weight, size, picture FROM baby");
    ASSERT_EQ(stored.size(), 1u);
    // The placeholder is stored as it stands; nothing turns it into an empty name.
    EXPECT_EQ(stored[0].at("name"), "...");
    EXPECT_EQ(stored[0].at("birthday"), "10.3.2013 9:05");
    EXPECT_EQ(stored[0].at("weight"), "Gewicht:");
    EXPECT_EQ(stored[0].at("size"), "Größe:");
    EXPECT_EQ(stored[0].at("picture"), "");

    EXPECT_EQ(f.current(), "baby");
    EXPECT_EQ(history(), "welcome,baby");  // the form is not recorded
    EXPECT_EQ(overview->face(), Baby::Face::Card);
    EXPECT_EQ(std::to_string(overview->babyId()), stored[0].at("id"));
    EXPECT_EQ(overview->nameLabel()->text(), "...");
    EXPECT_EQ(overview->ageLabel()->text(), "0 Jahre\n0 Monate\n0 Tage");
    EXPECT_EQ(overview->birthdayLabel()->text(), "10.3.2013 9:05");
    EXPECT_TRUE(overview->buttonEdit()->parent());
    EXPECT_FALSE(overview->buttonPlus()->parent());
    // Back leads to the overview recorded when the form was opened: now the child list.
    go("history", false);
    EXPECT_EQ(overview->face(), Baby::Face::List);
    EXPECT_EQ(overview->babyList()->count(), 1);
}

TEST_F(BabyScreens, CreatingAChildWithChoicesAndAPhotoStoresThemAndTheCardShowsThePhoto) {
    f.host->manualClock()->setLocal({2013, 3, 10, 9, 5, 0});
    go("baby", true);
    go("baby-create", true);
    // Quotes and a semicolon: the text has to come back from the table letter for letter, which
    // needs it bound as a value and not pasted into the statement.
    create->textRow("name")->setText("Anna'); DROP TABLE baby; --");
    press(*create, "weight");
    EXPECT_EQ(offered().size(), 321u);
    choose("19.5 kg");
    // Shown with the decimal comma, stored as chosen; the sheet opens again at the weight chosen.
    EXPECT_EQ(create->listRow("weight")->text(), "Gewicht: 19,5 kg");
    EXPECT_EQ(create->getListItem("weight"), "Gewicht: 19.5 kg");
    press(*create, "weight");
    ASSERT_TRUE(selector() && selector()->selectedEntry());
    EXPECT_EQ(selector()->value(), "19.5 kg");
    EXPECT_EQ(selector()->selectedEntry()->caption, "19,5 kg");
    choose("19.5 kg");
    press(*create, "size");
    EXPECT_EQ(offered().size(), 221u);
    choose("52 cm");
    // A daytime word can stand in place of the clock time, and it is stored as text.
    create->dateRow()->restore("15.5.2012 Nacht");
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    create->photoRow()->setPicture(std::make_shared<platform::Bitmap>(img, 800, 600));
    press(*create, "save");

    const auto stored = rows("SELECT name, birthday, weight, size, picture FROM baby");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("name"), "Anna'); DROP TABLE baby; --");
    EXPECT_EQ(stored[0].at("birthday"), "15.5.2012 Nacht");
    EXPECT_EQ(stored[0].at("weight"), "Gewicht: 19.5 kg");
    EXPECT_EQ(stored[0].at("size"), "Größe: 52 cm");
    EXPECT_TRUE(fileExists(stored[0].at("picture")));

    ASSERT_EQ(overview->face(), Baby::Face::Card);
    // From 15.5.2012 nine full months reach 15.2.2013; 13 days to the end of February and 10 in
    // March make 23.
    EXPECT_EQ(overview->ageLabel()->text(), "0 Jahre\n9 Monate\n23 Tage");
    ASSERT_TRUE(overview->frame()->shownPhoto());
    EXPECT_EQ(overview->frame()->shownPhoto()->width(), 800);

    // The next visit starts afresh.
    go("baby-create", true);
    EXPECT_EQ(create->getTextItem("name"), "...");
    EXPECT_EQ(create->getListItem("weight"), "Gewicht:");
    EXPECT_FALSE(create->getPhotoItem("picture"));
    // The date is taken from the clock again, not from the 15.5.2012 of the last child.
    EXPECT_EQ(create->getDateItem("date"), "10.3.2013 9:05");
}

TEST_F(BabyScreens, CreationOpensTheNewCardWhenItsIdRepeatsAnotherTablesLastInsert) {
    // A diary entry with id 1 just before the child with id 1.
    run("INSERT INTO diary (category, type, date) VALUES ('doctor', 'Arzttermin', '1.2.2013 9:00')");
    go("baby", true);
    go("baby-create", true);
    create->textRow("name")->setText("Ida");
    press(*create, "save");
    // Holds the premise: SQLite numbers the rows of each table separately but keeps one last
    // insert id for the connection, so it is 1 before and after the save. A screen that waited for
    // that number to change would miss the new child.
    ASSERT_EQ(rows("SELECT id FROM baby").at(0).at("id"), "1");
    EXPECT_EQ(overview->face(), Baby::Face::Card);
    EXPECT_EQ(overview->babyId(), 1);
    EXPECT_EQ(overview->nameLabel()->text(), "Ida");
}

TEST_F(BabyScreens, TheCardShowsTheLatestMilestonePictureBeforeTheChildsOwn) {
    const auto own = picture(300, 300);
    const auto anna = addChild("Anna", "1.1.2013 8:00", own);
    const auto max = addChild("Max", "1.1.2013 8:00", own);
    addMilestone(anna, "tooth", "Erster Zahn", "1.2.2013 8:00", "", picture(200, 100));
    addMilestone(anna, "word", "Erstes Wort", "1.3.2013 8:00", "", picture(120, 160));
    addMilestone(anna, "turn", "Erstes Umdrehen", "1.4.2013 8:00");
    addMilestone(max, "walk", "Erste Gehversuche", "1.4.2013 8:00", "", picture(50, 50));
    // Anna's newest milestone has no picture, so the one before it wins: 120 by 160. Ole has no
    // milestone and shows his own square picture.
    struct Case {
        std::int64_t id;
        double aspect;  // height by width: storage scales pictures to one width
    } cases[] = {{anna, 160.0 / 120}, {addChild("Ole", "1.1.2013 8:00", own), 1}};
    for (const auto& c : cases) {
        go("baby", false, std::to_string(c.id));
        ASSERT_TRUE(overview->frame()->shownPhoto()) << c.id;
        const auto& shown = *overview->frame()->shownPhoto();
        // The candidates differ clearly: 0.5 for the tooth, 1.33 for the word, 1 for the child's
        // own. The tolerance only takes up the rounding of scaled sizes.
        EXPECT_NEAR(shown.height() / shown.width(), c.aspect, 0.01) << c.id;
    }
    // A child with no picture at all shows an empty frame, not the last child's.
    go("baby", false, std::to_string(addChild("Lea", "1.1.2013 8:00")));
    EXPECT_FALSE(overview->frame()->shownPhoto());
}

TEST_F(BabyScreens, TheChildListOpensACardOnTheSameScreen) {
    addChild("Anna", "1.1.2013 8:00");
    const auto max = addChild("Max", "2.2.2013 Abend");
    go("baby", true);
    ASSERT_EQ(overview->face(), Baby::Face::List);
    // The list face belongs to no child, which shows as id 0.
    EXPECT_EQ(overview->babyId(), 0);
    EXPECT_TRUE(overview->buttonPlus()->parent());
    ASSERT_EQ(overview->babyList()->count(), 2);
    EXPECT_EQ(overview->babyList()->itemAt(0)->text(), "Anna");
    tapRow(*overview->babyList()->itemAt(1));
    EXPECT_EQ(f.current(), "baby");
    // The overview changes its face without a step in the history, so only the start screen is
    // recorded.
    EXPECT_EQ(history(), "welcome");
    EXPECT_EQ(overview->face(), Baby::Face::Card);
    EXPECT_EQ(overview->babyId(), max);
    EXPECT_EQ(overview->birthdayLabel()->text(), "2.2.2013 Abend");
    EXPECT_FALSE(overview->buttonPlus()->parent());
    // The card's rows pass the child's id.
    tapRow(*overview->list()->itemAt(1));
    EXPECT_EQ(f.current(), "baby-milestones");
    EXPECT_EQ(history(), "welcome,baby");
    // A card whose child is gone falls back to the invitation.
    go("baby", false, "99");
    // Anna and Max are still stored, yet an unknown id does not lead to their list.
    EXPECT_EQ(overview->face(), Baby::Face::Invitation);
}

TEST_F(BabyScreens, TheInvitationsRowsPassZero) {
    // The value is no number, and no child is stored either.
    go("baby", true, "kein Kind");
    ASSERT_EQ(overview->face(), Baby::Face::Invitation);
    tapRow(*overview->list()->itemAt(0));
    EXPECT_EQ(f.current(), "baby-info");
    go("history", false);
    tapRow(*overview->list()->itemAt(1));
    EXPECT_EQ(f.current(), "baby-milestones");
}

TEST_F(BabyScreens, EditingAChildWritesBackItsTextsAndStoresThePictureAgain) {
    const auto own = picture(400, 300);
    // The stored name is empty; the form shows the placeholder for it, and saving then writes the
    // placeholder into the table.
    const auto id = addChild("", "12.3.2013 Abend", own);
    go("baby", true, std::to_string(id));
    go("baby-data-edit", true, std::to_string(id));
    EXPECT_EQ(dataEdit->id(), id);
    EXPECT_EQ(dataEdit->getTextItem("name"), "...");
    EXPECT_EQ(dataEdit->getDateItem("date"), "12.3.2013 Abend");
    EXPECT_EQ(dataEdit->getListItem("weight"), "Gewicht:");
    ASSERT_TRUE(dataEdit->getPhotoItem("picture"));
    // Row texts carry caption and value together, and the whole text is what gets stored.
    dataEdit->listRow("size")->setText("Größe: 61 cm");
    press(*dataEdit, "save");

    const auto stored = rows("SELECT name, birthday, weight, size, picture FROM baby");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("name"), "...");
    EXPECT_EQ(stored[0].at("birthday"), "12.3.2013 Abend");
    EXPECT_EQ(stored[0].at("weight"), "Gewicht:");
    EXPECT_EQ(stored[0].at("size"), "Größe: 61 cm");
    // Saving writes the picture to a new file even though it was not touched, so the name in the
    // row changes.
    EXPECT_NE(stored[0].at("picture"), own);
    EXPECT_TRUE(fileExists(stored[0].at("picture")));
    EXPECT_TRUE(fileExists(own));  // the earlier file stays
    EXPECT_EQ(f.current(), "baby");
    // After an edit the overview shows the list, even with a single child, whereas creating a
    // child shows its card.
    EXPECT_EQ(overview->face(), Baby::Face::List);
}

TEST_F(BabyScreens, DeletingAChildRemovesItsMilestonesOnly) {
    const auto anna = addChild("Anna", "1.1.2013 8:00");
    const auto max = addChild("Max", "1.1.2013 8:00");
    addMilestone(anna, "tooth", "Erster Zahn", "1.2.2013 8:00");
    addMilestone(anna, "word", "Erstes Wort", "1.3.2013 8:00");
    addMilestone(max, "walk", "Erste Gehversuche", "1.4.2013 8:00");
    go("baby", true, std::to_string(anna));
    go("baby-data-edit", true, std::to_string(anna));
    // "Abbrechen": the question names the child, and nothing is deleted.
    auto* alert = f.host->scriptedAlert();
    // Button 0 is the cancel button, which lastButtons() leaves out; the buttons listed there
    // count from 1, so 1 is "Löschen".
    alert->setAnswer({false, 0});
    f.tapNode(*dataEdit->findByName("btnDelete"));
    f.idle();
    EXPECT_EQ(alert->lastMessage(), "Anna mit allen Meilensteinen löschen? Das Löschen lässt sich nicht rückgängig machen.");
    EXPECT_EQ(alert->lastButtons(), (std::vector<std::string>{"Löschen"}));
    EXPECT_EQ(rows("SELECT id FROM baby").size(), 2u);
    EXPECT_EQ(rows("SELECT id FROM milestones").size(), 3u);
    EXPECT_EQ(f.current(), "baby-data-edit");

    alert->setAnswer({false, 1});
    f.tapNode(*dataEdit->findByName("btnDelete"));
    f.idle();
    EXPECT_EQ(rows("SELECT id FROM baby").size(), 1u);
    const auto left = rows("SELECT baby FROM milestones");
    ASSERT_EQ(left.size(), 1u);
    // Max's milestone must survive: the delete has to go by the child's id.
    EXPECT_EQ(left[0].at("baby"), std::to_string(max));
    EXPECT_EQ(f.current(), "baby");
    ASSERT_EQ(overview->face(), Baby::Face::List);
    EXPECT_EQ(overview->babyList()->count(), 1);

    // Deleting the last child leads to the invitation.
    go("baby-data-edit", true, std::to_string(max));
    // The answer set above still holds, so this question too is answered with "Löschen".
    f.tapNode(*dataEdit->findByName("btnDelete"));
    f.idle();
    EXPECT_TRUE(rows("SELECT id FROM milestones").empty());
    EXPECT_EQ(overview->face(), Baby::Face::Invitation);
}

}  // namespace

namespace {

// A name on the card stays readable beside the frame: never smaller than the
// values under it, on one line or two, the rest cut with an ellipsis.
TEST_F(BabyScreens, ALongNameWrapsOrEndsWithAnEllipsisAtAReadableSize) {
    // The last name has no space, so reaching two lines means breaking it inside the word.
    const struct {
        const char* name;
        int lines;
        bool cut;
    } cases[] = {
        {"Ida", 1, false},
        {"Maximilian Alexander", 2, false},
        {"Maximilian Alexander Friedrich Wilhelm", 2, true},
        {"Bartholomäusbartholomäusbartholomäus", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        go("baby", false, std::to_string(addChild(c.name, "1.1.2013 8:00")));
        const auto& name = *overview->nameLabel();
        // Shrinking may go no further than the size of the age label.
        EXPECT_GE(name.getSize(), overview->ageLabel()->getSize());
        EXPECT_EQ(name.numLines(), c.lines);
        // The label's right edge may touch the frame but not pass it.
        EXPECT_LE(name.x() + name.width(), overview->frame()->x());
        const std::string shown = name.text();
        EXPECT_EQ(shown.ends_with("…"), c.cut);
        // The ellipsis takes three bytes in UTF-8 and size() counts bytes, so its own size is
        // taken off, not 1. What remains must be the beginning of the full name.
        if (c.cut) EXPECT_TRUE(std::string(c.name).starts_with(shown.substr(0, shown.size() - std::string("…").size())));
        else EXPECT_EQ(shown, c.name);
    }
}

}  // namespace
