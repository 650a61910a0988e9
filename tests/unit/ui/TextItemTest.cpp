/*
 * Tests the editable text row on a small screen, with a second row below it to show when the
 * layout is redone. A tap on the field starts editing, typed keys go into the field, and a tap on
 * the background or Enter ends it. Only the end of editing raises the change event; the screen's
 * column answers it by stacking its rows again, while the fixture counts it. Setting the text from
 * code lays out the row itself but raises nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Assets.h"
#include "platform/Keys.h"
#include "ui/Label.h"
#include "ui/ListItem.h"
#include "ui/TextItem.h"
#include "ui/RowScreen.h"

namespace {

struct TextRow : public ::testing::Test {
    RowScreenApp a;
    std::shared_ptr<ui::TextItem> row;
    std::shared_ptr<ui::ListItem> below;
    int changes = 0;

    // The row is added first, so it is child 0 of the column and `below` is child 1; the stacking
    // order test relies on this.
    void SetUp() override {
        row = std::make_shared<ui::TextItem>("Beschreibung:", "desc", App::assets().bitmap("ListIconDescription"));
        a.screen->add(row);
        below = std::make_shared<ui::ListItem>("Speichern", "save");
        below->setType(ui::ListItem::SINGLE);
        a.screen->add(below);
        row->addEventListener(ui::TextItemEvent::TEXT_CHANGED, [this](platform::Event&) { ++changes; });
    }
    void focusField() {
        const auto c = a.centre(*row->field());
        a.f.tap(c.x, c.y);
    }
    // A press on the screen's background ends editing.
    void leave() { a.f.tap(320, 900); }
    void type(const std::string& text) {
        // The text is split into whole code points, so an umlaut arrives as one key press and not
        // as two bytes. Key code 0 marks a press that carries only text.
        for (char32_t ch : QString::fromStdString(text).toUcs4()) a.f.key(0, QString::fromUcs4(&ch, 1).toStdString());
    }
};

TEST_F(TextRow, PlaceholderClearsOnFocusAndDoesNotComeBack) {
    EXPECT_EQ(row->text(), "...");
    EXPECT_EQ(row->value(), "desc");
    focusField();
    EXPECT_TRUE(row->field()->hasFocus());
    EXPECT_EQ(row->text(), "");
    leave();
    EXPECT_FALSE(row->field()->hasFocus());
    EXPECT_EQ(row->text(), "");
    EXPECT_EQ(changes, 1);
    // A row made with a text keeps it when focused.
    ui::TextItem named("Name:", "name", "Lena", App::assets().bitmap("ListIconDescription"));
    EXPECT_EQ(named.text(), "Lena");
}

TEST_F(TextRow, LayoutFollowsTheText) {
    const double boxWidth = App::assets().width("Box");
    const auto& icon = *row->childAt(1);
    EXPECT_DOUBLE_EQ(icon.x(), 20);
    EXPECT_DOUBLE_EQ(icon.y(), 20);
    EXPECT_DOUBLE_EQ(row->title()->x(), 110);
    EXPECT_DOUBLE_EQ(row->title()->y(), 20 + (icon.height() - row->title()->textHeight()) * 0.5);
    EXPECT_NE(row->title()->dropShadow(), std::nullopt);
    EXPECT_EQ(row->title()->font(), "Khaki Std One");
    EXPECT_DOUBLE_EQ(row->field()->x(), 110);
    EXPECT_DOUBLE_EQ(row->field()->y(), 20 + icon.height() + 10);
    // The 130 units are the 110 on the left, where title and field begin, and 20 on the right.
    EXPECT_DOUBLE_EQ(row->field()->width(), boxWidth - 130);
    EXPECT_EQ(row->field()->font(), "Myriad Pro");
    EXPECT_EQ(row->field()->color(), 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(row->backgroundHeight(), row->field()->y() + row->field()->textHeight() + 20);
    EXPECT_DOUBLE_EQ(row->width(), boxWidth);
    EXPECT_DOUBLE_EQ(row->height(), row->backgroundHeight());
}

TEST_F(TextRow, ThreeLinesMakeTheRowTallerByTwoLinesAndNotifyOnce) {
    // Measured while the field holds the one-line "...", so three lines later must add exactly two
    // of these heights.
    const double oneLine = row->field()->textHeight();
    const double before = row->height();
    const double belowBefore = below->y();
    focusField();
    type("Heute Nacht hat sie unruhig geschlafen und ist zweimal aufgewacht.");
    EXPECT_EQ(changes, 0);  // nothing while typing
    ASSERT_EQ(row->field()->numLines(), 3);
    leave();
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(row->height() - before, 2 * oneLine, 0.01);
    EXPECT_NEAR(below->y() - belowBefore, 2 * oneLine, 0.01);  // the owner re-stacked on the notification
    EXPECT_NE(row->text().find("geschlafen"), std::string::npos);
}

TEST_F(TextRow, LeavingWithoutChangeStillNotifies) {
    row->setText("Kein Fieber");
    focusField();
    leave();
    focusField();
    leave();
    // Two rounds of editing give two events although the text stayed the same; setText() before
    // them adds none.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(row->text(), "Kein Fieber");
}

TEST_F(TextRow, WritingTheTextLaysOutButRaisesNothing) {
    const double before = row->height();
    row->setText("Eine lange Beschreibung, die ganz sicher über mehr als eine Zeile reicht, "
                 "weil sie so viele Wörter hat.");
    EXPECT_GT(row->height(), before);
    EXPECT_DOUBLE_EQ(row->backgroundHeight(), row->field()->y() + row->field()->textHeight() + 20);
    row->setText("...");
    EXPECT_DOUBLE_EQ(row->height(), before);
    EXPECT_EQ(row->text(), "...");
    EXPECT_EQ(changes, 0);
}

TEST_F(TextRow, EnterEndsEditingWithoutALineBreak) {
    for (int enter : {platform::keys::RETURN, platform::keys::ENTER}) {
        changes = 0;
        // Puts the placeholder back so that the next focus clears the field; otherwise the second
        // round would start with the "Hallo" of the first.
        row->setText("...");
        focusField();
        type("Hallo");
        a.f.key(0, "\n");  // a typed line break is no text either
        a.f.key(enter);
        EXPECT_EQ(row->text(), "Hallo");
        EXPECT_FALSE(row->field()->hasFocus());
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(row->field()->numLines(), 1);
    }
}

TEST_F(TextRow, KeysStayWithTheFieldWhileEditing) {
    // Backspace also steps back through the screens, so there must be one to return to: without
    // it, staying on "test-rows" would prove nothing.
    ASSERT_EQ(a.f.manager().history(), std::vector<std::string>{"welcome"});
    focusField();
    type("Hallo");
    a.f.key(platform::keys::BACKSPACE);
    a.f.key(platform::keys::BACKSPACE);
    a.f.idle();
    EXPECT_EQ(row->text(), "Hal");
    EXPECT_EQ(a.f.current(), "test-rows");
    leave();
    a.f.key(platform::keys::BACKSPACE);
    a.f.idle();
    EXPECT_EQ(a.f.current(), "welcome");  // once editing ended, Backspace steps back again
}

TEST_F(TextRow, HighlightOnlyWhileNotEditing) {
    const auto title = a.centre(*row->title());
    a.f.press(title.x, title.y);
    EXPECT_NE(row->colorTransform(), std::nullopt);
    // The release is 200 units below the title, so the highlight has to end even when the pointer
    // has left the place of the press.
    a.f.release(title.x, title.y + 200);  // released anywhere
    EXPECT_EQ(row->colorTransform(), std::nullopt);
    EXPECT_EQ(changes, 0);  // a tap on the row raises nothing

    const auto field = a.centre(*row->field());
    a.f.press(field.x, field.y);
    // Focus comes with the press, before the release, and takes the place of the highlight.
    EXPECT_TRUE(row->field()->hasFocus());
    EXPECT_EQ(row->colorTransform(), std::nullopt);
    a.f.release(field.x, field.y);
    EXPECT_EQ(row->colorTransform(), std::nullopt);
}

TEST_F(TextRow, WhileEditingTheRowLiesAboveItsNeighboursAndThenReturns) {
    EXPECT_EQ(a.screen->column->childIndex(row.get()), 0);
    focusField();
    EXPECT_EQ(a.screen->column->childIndex(row.get()), 1);
    type("x");
    leave();
    // The row must be back at index 0 before the column stacks its rows: stack() goes by child
    // order, so a row still at index 1 would end up below its neighbour.
    EXPECT_EQ(a.screen->column->childIndex(row.get()), 0);
    EXPECT_LT(row->y(), below->y());
}

TEST(TextRowScrolling, APressOnTheRowStillScrollsTheScreen) {
    // A minimum height of 3000 makes the screen taller than the view, so there is something to
    // scroll.
    RowScreenApp a(3000);
    auto row = std::make_shared<ui::TextItem>("Beschreibung:", "desc", App::assets().bitmap("ListIconDescription"));
    a.screen->add(row);
    const double top = a.screen->y();
    const auto title = a.centre(*row->title());
    a.f.press(title.x, title.y);
    a.f.move(title.x, title.y - 150);
    a.f.release(title.x, title.y - 150);
    // The screen follows the finger one to one, although the press began on a row that reacts to
    // presses itself.
    EXPECT_NEAR(a.screen->y(), top - 150, 1e-6);
}

}  // namespace
