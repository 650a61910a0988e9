#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "support/AppFixture.h"
#include "ui/Label.h"

namespace {

struct Labels : public ::testing::Test {
    AppFixture f;
    void SetUp() override { f.start(); }
    std::shared_ptr<ui::Label> editable(const std::string& text) {
        auto l = std::make_shared<ui::Label>(style::body(30).color(style::TEXT_BLUE).editable());
        l->setText(text);
        l->setPosition(50, 500);
        f.manager().currentScreen()->addChild(l);
        return l;
    }
};

TEST_F(Labels, PlaceholderIsClearedOnFocusOnlyWhenExactlyThreeDots) {
    for (const std::string text : {"...", "....", "...x", "Fieber"}) {
        auto l = editable(text);
        f.tapNode(*l);
        EXPECT_TRUE(l->hasFocus());
        EXPECT_EQ(l->text(), text == "..." ? "" : text) << text;
        l->removeFromParent();
    }
}

TEST_F(Labels, TypingGoesToTheFieldAndNeverToTheManager) {
    f.manager().gotoScreen(ScreenEvent("diary", true));
    f.idle();
    auto l = editable("...");
    f.tapNode(*l);
    for (const std::string ch : {"M", "ü", "d", "e", " ", "ß", "°"}) f.key(0, ch);
    EXPECT_EQ(l->text(), "Müde ß°");
    f.key(platform::keys::BACKSPACE);
    f.key(platform::keys::BACKSPACE);
    EXPECT_EQ(l->text(), "Müde ");
    EXPECT_EQ(f.current(), "diary");  // Backspace deleted text, it did not step back
    f.tap(5, 600);                    // a press beside the rows ends editing
    EXPECT_FALSE(l->hasFocus());
    f.key(platform::keys::BACKSPACE);
    f.idle();
    EXPECT_EQ(f.current(), "welcome");
}

TEST_F(Labels, SingleLineLabelsFollowTheirTextMultiLineLabelsWrap) {
    ui::Label single(style::body(36));
    single.setText("Kurz");
    const double shortWidth = single.width();
    single.setText("Ein viel längerer Text");
    EXPECT_GT(single.width(), shortWidth);
    EXPECT_NEAR(single.width(), single.textWidth() + 4, 1e-9);
    EXPECT_EQ(single.numLines(), 1);

    ui::Label centred(style::body(36).color(style::BLACK).centred());
    centred.setText("ab");
    centred.setX(100);
    const double centre = centred.x() + centred.width() / 2;
    centred.setText("abcdefgh");
    EXPECT_NEAR(centred.x() + centred.width() / 2, centre, 1e-9);

    ui::Label multi(style::body(24).color(style::BLACK).multiline());
    multi.setWidth(200);
    multi.setText("Fieber ist keine Krankheit, sondern eine Abwehrreaktion des Körpers.");
    EXPECT_GT(multi.numLines(), 2);
    EXPECT_DOUBLE_EQ(multi.width(), 200);
    EXPECT_NEAR(multi.height(), multi.textHeight() + 4, 1e-9);
    multi.setText("Kurz\nund zwei Zeilen");
    EXPECT_EQ(multi.numLines(), 2);
}

TEST_F(Labels, DisplayOnlyLabelLetsTheTapThrough) {
    auto row = std::make_shared<platform::Node>();
    row->graphics().fillRect({0, 0, 300, 80}, platform::Fill::solid(0xED1C24));
    auto caption = std::make_shared<ui::Label>(style::body(30).color(style::WHITE));
    caption->setText("Fieber");
    caption->setPosition(20, 20);
    row->addChild(caption);
    row->setPosition(100, 500);
    int taps = 0;
    row->addEventListener(platform::pointer::TAP, [&](platform::Event& e) {
        ++taps;
        EXPECT_EQ(e.target(), row.get());
    });
    f.manager().currentScreen()->addChild(row);
    f.tapNode(*caption);
    EXPECT_EQ(taps, 1);
}

}  // namespace
