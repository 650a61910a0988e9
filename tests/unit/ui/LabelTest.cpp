/*
 * Checks how labels take focus and typing, how they size themselves to their text, and how text
 * styles reach them. Key presses and taps go through the fixture to the running app, so the focus
 * tests cover the path from the stage to the label or, when no label has focus, to the screen
 * manager. The sizing and style tests build labels directly and read their properties back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Keys.h"
#include "support/AppFixture.h"
#include "ui/Label.h"

namespace {

struct Labels : public ::testing::Test {
    AppFixture f;
    void SetUp() override { f.start(); }
    // The label joins whichever screen is current at the time of the call, so a test that changes
    // screens must do so first.
    std::shared_ptr<ui::Label> editable(const std::string& text) {
        auto l = std::make_shared<ui::Label>(style::body(30).color(style::TEXT_BLUE).editable());
        l->setText(text);
        l->setPosition(50, 500);
        f.manager().currentScreen()->addChild(l);
        return l;
    }
};

TEST_F(Labels, PlaceholderIsClearedOnFocusOnlyWhenExactlyThreeDots) {
    // The second and third texts begin with the placeholder but are longer, so a check of the
    // beginning alone would wrongly clear them.
    for (const std::string text : {"...", "....", "...x", "Fieber"}) {
        auto l = editable(text);
        f.tapNode(*l);
        EXPECT_TRUE(l->hasFocus());
        EXPECT_EQ(l->text(), text == "..." ? "" : text) << text;
        // The labels share one position, so the tested one is taken away before the next is added.
        l->removeFromParent();
    }
}

TEST_F(Labels, TypingGoesToTheFieldAndNeverToTheManager) {
    // Going forward to a second screen gives Backspace somewhere to step back to; the last check
    // relies on it.
    f.manager().gotoScreen(ScreenEvent("diary", true));
    f.idle();
    auto l = editable("...");
    f.tapNode(*l);
    // Each string is one whole character, though ü, ß and ° take two bytes in UTF-8. The two
    // Backspaces below must therefore remove ° and ß whole and leave "Müde " with its space.
    for (const std::string ch : {"M", "ü", "d", "e", " ", "ß", "°"}) f.key(0, ch);
    EXPECT_EQ(l->text(), "Müde ß°");
    f.key(platform::keys::BACKSPACE);
    f.key(platform::keys::BACKSPACE);
    EXPECT_EQ(l->text(), "Müde ");
    EXPECT_EQ(f.current(), "diary");  // Backspace deleted text, it did not step back
    f.tap(5, 600);                    // a press beside the rows ends editing
    EXPECT_FALSE(l->hasFocus());
    // The same key now finds no focused field, so it reaches the manager and goes back to the
    // welcome screen.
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
    // The label is 4 units wider than its text; the multi-line label further down has the same
    // allowance in its height.
    EXPECT_NEAR(single.width(), single.textWidth() + 4, 1e-9);
    EXPECT_EQ(single.numLines(), 1);

    ui::Label centred(style::body(36).color(style::BLACK).centred());
    centred.setText("ab");
    centred.setX(100);
    // Once placed, a centred label keeps its middle, not its left edge, when the text changes: if
    // it grows by 40 units, x moves 20 to the left.
    const double centre = centred.x() + centred.width() / 2;
    centred.setText("abcdefgh");
    EXPECT_NEAR(centred.x() + centred.width() / 2, centre, 1e-9);

    ui::Label multi(style::body(24).color(style::BLACK).multiline());
    // A multi-line label keeps the width it is given, and its height follows the wrapped lines.
    multi.setWidth(200);
    multi.setText("Fieber ist keine Krankheit, sondern eine Abwehrreaktion des Körpers.");
    EXPECT_GT(multi.numLines(), 2);
    EXPECT_DOUBLE_EQ(multi.width(), 200);
    EXPECT_NEAR(multi.height(), multi.textHeight() + 4, 1e-9);
    multi.setText("Kurz\nund zwei Zeilen");
    EXPECT_EQ(multi.numLines(), 2);
}

// What a text style hands to its label.
struct Look {
    // The defaults describe a plain body(20) label, so a case in the table below needs to state
    // only what differs from it.
    std::string font = style::BODY_FONT;
    double size = 20;
    std::uint32_t color = style::TEXT_BLUE;
    bool bold = false;
    double leading = 0, letterSpacing = 0;
    bool multiline = false, editable = false, centred = false, takesPresses = false;
    // The defaulted comparison covers every field, so a field added here must also be filled in by
    // lookOf.
    bool operator==(const Look&) const = default;
};

Look lookOf(const ui::Label& l) {
    // The values are matched to the fields of Look by position, so their order must stay the same
    // as the declaration's.
    return {l.font(), l.size(), l.color(), l.bold(), l.leading(), l.letterSpacing(), l.multiline(), l.editable(),
            l.align() == platform::TextAlign::Center, l.mouseEnabled()};
}

TEST_F(Labels, EachTextStyleStepSetsItsOwnPropertyAndLeavesTheStyleItCameFrom) {
    const auto base = style::body(20);
    const struct {
        const char* step;
        ui::TextStyle look;
        std::function<void(Look&)> differs;  // from a plain 20-unit body label
    } cases[] = {
        {"body", base, [](Look&) {}},
        {"headline", style::headline(20), [](Look& l) { l.font = style::HEADLINE_FONT; }},
        {"neutral", style::neutral(20), [](Look& l) { l.font = style::NEUTRAL_FONT; }},
        {"font", base.font(style::HEADLINE_FONT), [](Look& l) { l.font = style::HEADLINE_FONT; }},
        {"color", base.color(0x123456), [](Look& l) { l.color = 0x123456; }},
        {"bold", base.bold(), [](Look& l) { l.bold = true; }},
        {"leading", base.leading(-3), [](Look& l) { l.leading = -3; }},
        {"letterSpacing", base.letterSpacing(1.5), [](Look& l) { l.letterSpacing = 1.5; }},
        {"multiline", base.multiline(), [](Look& l) { l.multiline = true; }},
        {"editable", base.editable(), [](Look& l) { l.editable = l.takesPresses = true; }},
        {"centred", base.centred(), [](Look& l) { l.centred = true; }},
        {"flags off again",
         base.multiline().bold().editable().centred().multiline(false).bold(false).editable(false).centred(false),
         [](Look&) {}},
        {"all at once",
         style::neutral(30).color(style::WHITE).bold().leading(-4).letterSpacing(-1).multiline().editable().centred(),
         [](Look& l) { l = {style::NEUTRAL_FONT, 30, style::WHITE, true, -4, -1, true, true, true, true}; }},
    };
    for (const auto& c : cases) {
        Look expected;
        // Starting from the defaults and changing only the named fields also shows that a step
        // leaves the other properties alone. The editable step changes two fields, because an
        // editable label takes presses as well.
        c.differs(expected);
        EXPECT_TRUE(lookOf(ui::Label(c.look)) == expected) << c.step;
    }
    EXPECT_TRUE(lookOf(ui::Label(base)) == Look{});  // no step changed the style it started from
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
        // The tap is aimed at the caption, yet the target must be the row itself: the label is
        // passed over when the target is picked, and the event does not merely bubble up from it.
        EXPECT_EQ(e.target(), row.get());
    });
    f.manager().currentScreen()->addChild(row);
    f.tapNode(*caption);
    EXPECT_EQ(taps, 1);
}

}  // namespace
