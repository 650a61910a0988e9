/*
 * Follows a child's milestones through their list, the form for a new one and the form for an
 * existing one, checking the rows stored along the way. The list is read as the user sees it:
 * column() turns its items into plain lines, while report() and row() find the item to tap.
 * Opening a form from the list leaves the list out of the history, so after an edit or a delete
 * the overview comes next. Dates may end in a clock time or a daytime word, and sorting has to
 * cope with both.
 */
#include <QFile>

#include "screens/baby/BabyFixture.h"
#include "platform/services/Mail.h"
#include "screens/baby/BabyEdit.h"
#include "screens/baby/BabyMilestones.h"
#include "screens/baby/BabyNew.h"
#include "ui/DateItem.h"
#include "ui/Label.h"
#include "ui/PhotoItem.h"
#include "ui/ReportItem.h"
#include "ui/RowColumn.h"
#include "ui/TextItem.h"

namespace {

struct Milestones : BabyFixture {
    // The three pointers own nothing and are looked up anew for each test.
    BabyMilestones* list = nullptr;
    BabyNew* form = nullptr;
    BabyEdit* edit = nullptr;

    void SetUp() override {
        BabyFixture::SetUp();
        list = screen<BabyMilestones>("baby-milestones");
        form = screen<BabyNew>("baby-new");
        edit = screen<BabyEdit>("baby-edit");
    }
    // The column as the user reads it: caption labels, report rows by id, list rows by text.
    std::vector<std::string> column() {
        std::vector<std::string> out;
        // The first cast that fits names the item, and items of another kind are passed over, so a
        // new kind of control would not show up in the comparisons.
        for (const auto& item : list->controls()->children()) {
            if (auto* l = dynamic_cast<ui::Label*>(item.get())) out.push_back("label " + l->text());
            else if (auto* r = dynamic_cast<ui::ReportItem*>(item.get()))
                out.push_back("report " + std::to_string(r->id()));
            else if (auto* row = dynamic_cast<ui::ListItem*>(item.get())) out.push_back("row " + row->text());
        }
        return out;
    }
    // Null when no block has the id; the birth block has -1.
    ui::ReportItem* report(int id) {
        for (const auto& item : list->controls()->children())
            if (auto* r = dynamic_cast<ui::ReportItem*>(item.get()); r && r->id() == id) return r;
        return nullptr;
    }
    // Needs the exact caption; the result is null if no row has it.
    ui::ListItem* row(const std::string& text) {
        for (const auto& item : list->controls()->children())
            if (auto* r = dynamic_cast<ui::ListItem*>(item.get()); r && r->text() == text) return r;
        return nullptr;
    }
};

TEST_F(Milestones, ListedInDateOrderUnderTheirStoredCaptions) {
    const auto anna = addChild("Anna", "12.3.2013 Morgen", picture(300, 300));
    // Added out of order. The right order on 4.5.2014 is 17:59, Abend, 19:00, whereas sorting the
    // texts would put Abend last.
    const auto late = addMilestone(anna, "walk", "Erste Gehversuche", "4.5.2014 19:00", "am Sofa");
    const auto evening = addMilestone(anna, "word", "Mein erstes Wort", "4.5.2014 Abend", "Ball");
    const auto early = addMilestone(anna, "tooth", "Erster Zahn", "4.5.2014 17:59");
    const auto first = addMilestone(anna, "turn", "Erstes Umdrehen", "1.12.2013 8:00");
    addMilestone(anna + 1, "crawl", "Erstes Krabbeln", "1.1.2013 8:00");  // another child's
    go("baby", true);
    go("baby-milestones", true, std::to_string(anna));
    const std::vector<std::string> want = {
        "row Neuen Meilenstein erstellen",
        "label Geburt",              "report -1",
        "label Erstes Umdrehen",     "report " + std::to_string(first),
        "label Erster Zahn",         "report " + std::to_string(early),
        "label Mein erstes Wort",    "report " + std::to_string(evening),  // the stored caption, not the key's
        "label Erste Gehversuche",   "report " + std::to_string(late),
        "row Alle Meilensteine löschen",
    };
    EXPECT_EQ(column(), want);
    const auto* birth = report(-1);
    ASSERT_TRUE(birth);
    // The stored birthday is split at the space: the day goes left, the time or daytime word
    // right.
    EXPECT_EQ(birth->leftLabel()->text(), "12.3.2013");
    EXPECT_EQ(birth->rightLabel()->text(), "Morgen");
    EXPECT_EQ(birth->body()->text(), "Name: Anna\nGewicht:\nGröße:");
    // Blocks go by int ids, while the stored ids are 64 bits wide.
    EXPECT_EQ(report(static_cast<int>(evening))->rightLabel()->text(), "Abend");
    EXPECT_EQ(report(static_cast<int>(evening))->body()->text(), "Ball");

    // The birth block does nothing; a milestone opens its form, and the list is not recorded.
    ui::ReportEvent birthTap(-1);
    report(-1)->dispatchEvent(birthTap);
    f.idle();
    EXPECT_EQ(f.current(), "baby-milestones");
    ui::ReportEvent open(static_cast<int>(late));
    report(static_cast<int>(late))->dispatchEvent(open);
    f.idle();
    EXPECT_EQ(f.current(), "baby-edit");
    // The tap adds nothing to the history; the two entries come from the go calls above.
    EXPECT_EQ(history(), "welcome,baby");
    EXPECT_EQ(edit->getListItem("type"), "Erste Gehversuche");
    EXPECT_EQ(edit->getTextItem("desc"), "am Sofa");
}

TEST_F(Milestones, AChildWithoutMilestonesAndAMissingChild) {
    const auto anna = addChild("Anna", "12.3.2013 9:00");
    go("baby-milestones", true, std::to_string(anna));
    // Nothing to delete: no delete row.
    EXPECT_EQ(column(), (std::vector<std::string>{"row Neuen Meilenstein erstellen", "label Geburt", "report -1"}));
    // "0" stands for child 1; child 7 does not exist, so its birth block is missing.
    go("baby-milestones", false, "0");
    EXPECT_EQ(list->babyId(), 1);
    go("baby-milestones", false, "7");
    // Without the child there is no birth block, but the row for a new milestone stays.
    EXPECT_EQ(column(), (std::vector<std::string>{"row Neuen Meilenstein erstellen"}));
}

TEST_F(Milestones, ANewMilestoneRoundTripsThroughItsForms) {
    f.host->manualClock()->setLocal({2014, 6, 2, 10, 30, 0});
    const auto anna = addChild("Anna", "12.3.2013 9:00");
    go("baby", true, std::to_string(anna));
    go("baby-milestones", true, std::to_string(anna));
    ui::ListEvent create("baby-new");
    // The event is handed to the row directly. What opens first is the sheet of types, not yet the
    // form.
    row("Neuen Meilenstein erstellen")->dispatchEvent(create);
    f.idle();
    ASSERT_EQ(offered().size(), 7u);
    // Each entry pairs the caption shown with the key stored as category.
    EXPECT_EQ(offered()[1], (std::pair<std::string, std::string>{"Erstes Wort", "word"}));
    choose("word");
    ASSERT_EQ(f.current(), "baby-new");
    EXPECT_EQ(history(), "welcome,baby");
    // The child's id travels from the list through the sheet to the form.
    EXPECT_EQ(form->babyId(), anna);
    EXPECT_EQ(form->getListItem("type"), "Erstes Wort");

    // Another type starts afresh.
    form->textRow("desc")->setText("verworfen");
    press(*form, "type");
    choose("crawl");
    EXPECT_EQ(form->getListItem("type"), "Erstes Krabbeln");
    // Choosing another type discards what was typed, so the description is entered again below.
    EXPECT_EQ(form->getTextItem("desc"), "");

    // A comma, quotes and semicolons all have to come back unchanged, both from the table and in
    // the edit form.
    form->textRow("desc")->setText("Quer durchs Zimmer, \"schnell\"; DELETE FROM baby;");
    form->dateRow()->restore("1.6.2014 Mittag");
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(Qt::green);
    form->photoRow()->setPicture(std::make_shared<platform::Bitmap>(img, 640, 480));
    press(*form, "mail");
    const auto& mail = f.host->outbox()->last();
    EXPECT_EQ(mail.subject, "Mimbelo: Erstes Krabbeln");
    // With a known child the heading carries the name in the genitive: Anna becomes Annas.
    EXPECT_NE(mail.body.find("Annas persönlicher Entwicklungsmeilenstein:"), std::string::npos);
    EXPECT_EQ(mail.attachments.size(), 1u);
    EXPECT_TRUE(rows("SELECT id FROM milestones").empty());  // mailing stores nothing

    press(*form, "save");
    EXPECT_TRUE(f.host->streamLog()->contains("save milestone for baby " + std::to_string(anna)));
    EXPECT_EQ(f.current(), "baby-milestones");
    EXPECT_EQ(list->babyId(), anna);
    auto stored = rows("SELECT id, baby, category, type, date, description, picture FROM milestones");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("baby"), std::to_string(anna));
    EXPECT_EQ(stored[0].at("category"), "crawl");
    EXPECT_EQ(stored[0].at("type"), "Erstes Krabbeln");
    EXPECT_EQ(stored[0].at("date"), "1.6.2014 Mittag");
    EXPECT_EQ(stored[0].at("description"), "Quer durchs Zimmer, \"schnell\"; DELETE FROM baby;");
    // A copy, because stored is filled anew after the edit and the two names are then compared.
    const std::string firstPicture = stored[0].at("picture");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(f.tempPath() + "/data/" + firstPicture)));

    // Editing shows it again; saving untouched keeps the daytime word and stores the picture anew.
    const int id = std::stoi(stored[0].at("id"));
    ui::ReportEvent open(id);
    report(id)->dispatchEvent(open);
    f.idle();
    ASSERT_EQ(f.current(), "baby-edit");
    EXPECT_EQ(edit->getDateItem("date"), "1.6.2014 Mittag");
    EXPECT_EQ(edit->getTextItem("desc"), "Quer durchs Zimmer, \"schnell\"; DELETE FROM baby;");
    EXPECT_EQ(edit->childName(), "Anna");
    ASSERT_TRUE(edit->getPhotoItem("picture"));
    press(*edit, "type");  // the type cannot change
    EXPECT_FALSE(selector());
    // The placeholder counts as no description here and is stored empty, unlike the name of a
    // child.
    edit->textRow("desc")->setText("...");
    press(*edit, "save");
    stored = rows("SELECT category, type, date, description, picture FROM milestones");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("category"), "crawl");
    EXPECT_EQ(stored[0].at("date"), "1.6.2014 Mittag");
    EXPECT_EQ(stored[0].at("description"), "");
    EXPECT_NE(stored[0].at("picture"), firstPicture);
    // Both checks are needed: a lost picture would also differ from the first name.
    EXPECT_NE(stored[0].at("picture"), "");
    // Back leads past the unrecorded list to the overview.
    EXPECT_EQ(f.current(), "baby");
}

TEST_F(Milestones, ValuesAndKeysOutsideTheVocabulary) {
    // Child 0 stands for child 1; without a child row the mail's first label is plain.
    go("baby-new", true, "0,word");
    EXPECT_EQ(form->babyId(), 1);
    press(*form, "mail");
    EXPECT_NE(f.host->outbox()->last().body.find("Meilenstein:"), std::string::npos);
    EXPECT_EQ(f.host->outbox()->last().body.find("persönlicher"), std::string::npos);
    press(*form, "save");
    // The 0 has become 1 in the stored row too, though no child has that id.
    EXPECT_EQ(rows("SELECT baby FROM milestones").at(0).at("baby"), "1");

    // A stored key the vocabulary does not know shows its stored caption.
    const auto odd = addMilestone(1, "party", "Erster Geburtstag", "2.2.2014 Abend");
    go("baby-edit", true, std::to_string(odd));
    EXPECT_EQ(edit->getListItem("type"), "Erster Geburtstag");
    EXPECT_EQ(edit->getDateItem("date"), "2.2.2014 Abend");
    // An id that does not exist keeps the rows of the previous opening.
    go("baby-edit", false, "999");
    // There is no row 999, so nothing overwrites the texts set before.
    EXPECT_EQ(edit->getListItem("type"), "Erster Geburtstag");
}

TEST_F(Milestones, DeletingOneOrAllReturnsToTheOverview) {
    const auto anna = addChild("Anna", "12.3.2013 9:00");
    const auto max = addChild("Max", "12.3.2013 9:00");
    const auto one = addMilestone(anna, "tooth", "Erster Zahn", "1.2.2014 8:00");
    addMilestone(anna, "word", "Erstes Wort", "1.3.2014 8:00");
    addMilestone(anna, "walk", "Erste Gehversuche", "1.4.2014 8:00");
    addMilestone(max, "walk", "Erste Gehversuche", "1.4.2014 8:00");
    go("baby", true);
    go("baby-milestones", true, std::to_string(anna));
    // Not recorded, just as when the form is opened by a tap in the list.
    go("baby-edit", false, std::to_string(one));
    auto* alert = f.host->scriptedAlert();
    alert->setAnswer({true, 0});  // closed without a button: nothing is deleted
    f.tapNode(*edit->findByName("btnDelete"));
    f.idle();
    // The question was put; only the answer kept the row.
    EXPECT_EQ(alert->shown(), 1);
    EXPECT_EQ(rows("SELECT id FROM milestones").size(), 4u);
    alert->setAnswer({false, 1});
    f.tapNode(*edit->findByName("btnDelete"));
    f.idle();
    EXPECT_EQ(f.current(), "baby");
    EXPECT_EQ(rows("SELECT id FROM milestones WHERE id = " + std::to_string(one)).size(), 0u);
    EXPECT_EQ(rows("SELECT id FROM milestones").size(), 3u);

    go("baby-milestones", true, std::to_string(anna));
    alert->setAnswer({false, 0});
    ui::ListEvent cancelled("");
    row("Alle Meilensteine löschen")->dispatchEvent(cancelled);
    f.idle();
    // The number counts Anna's rows only: three were added and one deleted above, and Max's does
    // not enter.
    EXPECT_EQ(alert->lastMessage(), "Alle Meilensteine von Anna löschen? Das sind 2 Meilensteine, und das Löschen "
                                    "lässt sich nicht rückgängig machen.");
    EXPECT_EQ(rows("SELECT id FROM milestones").size(), 3u);
    EXPECT_EQ(f.current(), "baby-milestones");

    alert->setAnswer({false, 1});
    ui::ListEvent all("");
    row("Alle Meilensteine löschen")->dispatchEvent(all);
    f.idle();
    EXPECT_EQ(f.current(), "baby");
    const auto left = rows("SELECT baby FROM milestones");
    // One of three rows is left. Max's has the same type and date as one of Anna's, so only the
    // child's id can tell them apart.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].at("baby"), std::to_string(max));
}

}  // namespace
