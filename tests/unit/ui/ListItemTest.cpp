/*
 * Checks list rows on their own and inside a list: telling taps from drags, the art a row gets
 * from its place, the layout of caption and icons, and the shrinking of long captions. A row is
 * built with its text, value and icons, but has no children or height until setType gives it a
 * style; a list sets the type for the rows added to it, while a row used alone needs the call. A
 * tap on a row raises ITEM_SELECTED with the row's value, which bubbles to the list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Assets.h"
#include "platform/Renderer.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListItem.h"
#include "ui/RowScreen.h"
#include "ui/Style.h"

namespace {

// At a 640-unit-wide display one design unit is one pixel, so distances are exact.
struct Rows : public ::testing::Test {
    RowScreenApp a{0, 640, 1136};
    platform::BitmapPtr icon(const char* name) { return App::assets().bitmap(name); }
};

TEST_F(Rows, TapVersusDrag) {
    auto row = std::make_shared<ui::ListItem>("Fieber", "fever", icon("ListIconFever"), icon("ListIconArrow"));
    // Without a type the row would have no height and nothing to press.
    row->setType(ui::ListItem::SINGLE);
    a.screen->add(row);
    std::vector<std::optional<std::string>> selected;
    row->addEventListener(ui::ListEvent::ITEM_SELECTED,
                          [&](platform::Event& e) { selected.push_back(static_cast<ui::ListEvent&>(e).value()); });

    struct Case {
        const char* what;
        std::vector<platform::Point> moves;  // offsets from the press point
        platform::Point release;
        bool tap;
    };
    // What counts is the straight-line distance from the press point, with exactly 10 still a tap.
    // The slant {6, 8} is exactly 10 away; {7.1, 7.1} is about 10.04 away although neither axis
    // reaches 10. Once the limit is passed, coming back does not make it a tap again.
    const Case cases[] = {
        {"press and release", {}, {0, 0}, true},
        {"exactly 10 away and back", {{10, 0}, {0, 0}}, {0, 0}, true},
        {"exactly 10 on a slant", {{6, 8}, {3, 4}}, {0, 0}, true},
        {"released exactly 10 away", {{0, -10}}, {0, -10}, true},
        {"10.01 away and back", {{10.01, 0}, {0, 0}}, {0, 0}, false},
        {"10.01 once among small moves", {{0, 5}, {0, -10.01}, {0, 2}}, {0, 0}, false},
        {"7.1 on both axes", {{7.1, 7.1}}, {0, 0}, false},
        {"released far outside without moving", {}, {0, 400}, true},
    };
    // Taken once for the whole table, so the later cases also depend on the row staying where it
    // is.
    const auto c = a.centre(*row);
    for (const auto& k : cases) {
        selected.clear();
        a.f.press(c.x, c.y);
        EXPECT_NE(row->colorTransform(), std::nullopt) << k.what;  // darkened while pressed
        for (const auto& m : k.moves) a.f.move(c.x + m.x, c.y + m.y);
        EXPECT_TRUE(selected.empty()) << k.what;  // nothing before the release
        // The release brings its own coordinates with no move before it. Its distance is not
        // judged, which is why letting go 400 units away without a move still selects the row.
        a.f.release(c.x + k.release.x, c.y + k.release.y);
        EXPECT_EQ(row->colorTransform(), std::nullopt) << k.what;
        EXPECT_EQ(selected.size(), k.tap ? 1u : 0u) << k.what;
        // The second condition keeps a failed count above from turning into a read of an empty
        // vector.
        if (k.tap && !selected.empty()) {
            EXPECT_EQ(selected[0], "fever");
        }
    }
    EXPECT_EQ(a.f.current(), "test-rows");  // no press on a row scrolled or navigated
}

TEST_F(Rows, ListStylesItsRowsAsTheyAreAdded) {
    auto list = std::make_shared<ui::List>();
    a.screen->add(list);
    // Corner pixels of each row's drawing: rounded ends leave them empty.
    auto corners = [&](int index) {
        platform::Renderer renderer;
        // The image is as tall as the whole list because the row is drawn at its own y: row 2
        // appears from pixel 200 down.
        QImage img = renderer.renderToImage(*list->itemAt(index), 600, 100 * list->count());
        const int top = index * 100;
        auto filled = [&](int x, int y) { return qRed(img.pixel(x, y)) > 100; };  // red row over black
        // Samples the left edge 3 pixels below the row's top and 4 above its bottom, where a
        // rounded corner leaves the background showing.
        return std::pair{filled(3, top + 3), filled(3, top + 96)};
    };
    const std::vector<std::vector<const char*>> expected = {
        {"single"},
        {"top", "bottom"},
        {"top", "middle", "bottom"},
        {"top", "middle", "middle", "bottom"},
    };
    // The rows already in the list are checked again after each addition, since a new row changes
    // the style of its neighbours: the first goes from single to top when the second arrives, and
    // the second from bottom to middle when the third does.
    for (size_t n = 1; n <= expected.size(); ++n) {
        list->addItem(std::make_shared<ui::ListItem>("Zeile " + std::to_string(n), "row" + std::to_string(n)));
        ASSERT_EQ(list->count(), static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) {
            auto row = list->itemAt(static_cast<int>(i));
            EXPECT_EQ(row->type(), expected[n - 1][i]) << n << " rows, row " << i;
            EXPECT_DOUBLE_EQ(row->y(), 100.0 * i);
            EXPECT_DOUBLE_EQ(row->height(), 100);
            const auto [topFilled, bottomFilled] = corners(static_cast<int>(i));
            const std::string type = row->type();
            // A filled corner is a square one, found where another row adjoins: a middle row has
            // both, a single row neither.
            EXPECT_EQ(topFilled, type == "middle" || type == "bottom") << type;
            EXPECT_EQ(bottomFilled, type == "middle" || type == "top") << type;
        }
    }
    struct Asset {
        const char* type;
        const char* asset;
    };
    // The last entry is no known type and falls back to the art of a single row.
    for (const Asset& k : {Asset{"single", "ListButtonSingle"}, Asset{"top", "ListButtonFirst"},
                           Asset{"middle", "ListButtonDark"}, Asset{"bottom", "ListButtonLast"},
                           Asset{"sideways", "ListButtonSingle"}})
        EXPECT_STREQ(ui::ListItem::backgroundAsset(k.type), k.asset);

    list->clear();
    EXPECT_EQ(list->count(), 0);
}

TEST_F(Rows, ListEventsBubbleToTheListsOwner) {
    auto list = std::make_shared<ui::List>();
    for (const char* v : {"a", "b", "c"}) list->addItem(std::make_shared<ui::ListItem>(v, v));
    a.screen->add(list);
    std::vector<std::string> heard;
    // The listener sits on the list and none on the rows, so it hears the event only if that
    // bubbles.
    list->addEventListener(ui::ListEvent::ITEM_SELECTED, [&](platform::Event& e) {
        auto* row = dynamic_cast<ui::ListItem*>(static_cast<platform::Node*>(e.target()));
        // In a lambda this assertion leaves the listener, not the test; a row that fails it is
        // then missing from the list compared at the end.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(static_cast<ui::ListEvent&>(e).value(), row->value());
        heard.push_back(row->value());
    });
    // Taps on the captions: a display-only label lets the row take them.
    for (int i : {2, 0}) {
        // The taps go to the third row and then the first, so the expected order differs from the
        // order in the list.
        const auto c = a.centre(*list->itemAt(i)->label());
        a.f.tap(c.x, c.y);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "a"}));
}

TEST_F(Rows, CaptionAndIconLayout) {
    struct Case {
        bool left, right;
        const char* type;
        // The row is 600 wide with a margin of 20. An icon takes 70 plus 20 of space, so a left
        // icon moves the caption to 20 + 70 + 20 = 110, and a right one takes 90 off its width.
        // With a left icon alone the width is 600 - 110 - 20 = 470.
        double x, width;
        // How far the caption stands above the exact middle; a top row is the one type here with
        // no raise.
        double raise;
    };
    const Case cases[] = {
        {false, false, "single", 20, 560, 4},
        {true, false, "single", 110, 470, 4},
        {false, true, "middle", 20, 600 - 20 - 90, 4},
        {true, true, "bottom", 110, 600 - 110 - 90, 4},
        {true, true, "top", 110, 600 - 110 - 90, 0},
    };
    for (const auto& k : cases) {
        ui::ListItem row("Fieber", "fever", k.left ? icon("ListIconFever") : nullptr,
                         k.right ? icon("ListIconArrow") : nullptr);
        row.setType(k.type);
        const auto& label = row.label();
        EXPECT_DOUBLE_EQ(label->x(), k.x) << k.type;
        EXPECT_DOUBLE_EQ(label->width(), k.width) << k.type;
        // The centring is rounded to a whole unit before the raise is taken off. A text height of
        // 45 would give 27.5, rounded to 28, and then 24 with a raise of 4.
        EXPECT_DOUBLE_EQ(label->y(), std::round((100 - label->textHeight()) / 2) - k.raise) << k.type;
        EXPECT_EQ(label->color(), 0xFFFFFFu);
        EXPECT_EQ(label->font(), "Khaki Std One");
        EXPECT_NE(label->dropShadow(), std::nullopt);
        EXPECT_FALSE(label->mouseEnabled());
        if (k.left) {
            EXPECT_DOUBLE_EQ(row.leftIcon()->x(), 20);
            // The same 15 results from centring an icon 70 units high in the 100-unit row.
            EXPECT_DOUBLE_EQ(row.leftIcon()->y(), 15);
        }
        if (k.right) {
            EXPECT_DOUBLE_EQ(row.rightIcon()->x(), 600 - 70 - 20);
            EXPECT_DOUBLE_EQ(row.rightIcon()->y(), 15);
        }
    }
    // Any node may be an icon; it is centred vertically like a bitmap.
    auto custom = std::make_shared<platform::Node>();
    // The odd height puts the middle at 29.5, which std::round takes up to 30, so the check shows
    // that icons land on whole units.
    custom->graphics().fillRect({0, 0, 50, 41}, platform::Fill::solid(0xFFFFFF));
    ui::ListItem player("Mondlied", "m1", custom);
    player.setType(ui::ListItem::SINGLE);
    EXPECT_EQ(player.leftIcon(), custom);
    EXPECT_DOUBLE_EQ(custom->y(), std::round((100 - 41) / 2.0));
    // A multi-line caption with the constructor's letter spacing; its lines keep
    // the font's own spacing (not the closer -10 asked for), and at 30 two such
    // lines are too high for the row with its room, so it is set at 29.
    ui::ListItem two("Erste Zeile\nzweite Zeile", "two", nullptr, nullptr, 1, -10, 30);
    two.setType(ui::ListItem::SINGLE);
    EXPECT_EQ(two.label()->numLines(), 2);
    EXPECT_DOUBLE_EQ(two.label()->leading(), 0);
    EXPECT_DOUBLE_EQ(two.label()->letterSpacing(), 1);
    EXPECT_DOUBLE_EQ(two.label()->getSize(), 29);
    // A caption of several lines must leave 10 units free above and below, 80 of the row's 100 for
    // the text.
    EXPECT_LE(two.label()->textHeight(), 100 - 2 * 10);
    EXPECT_DOUBLE_EQ(two.label()->y(), std::round((100 - two.label()->textHeight()) / 2) - 4);
}

TEST_F(Rows, ACaptionOfSeveralLinesKeepsItsFontsSpacingAndFitsItsRow) {
    struct Case {
        const char* text;
        bool icons;
        double size;
        bool oneLine;  // fits on one line once set smaller
    };
    // These captions are too long for their row at the size asked for. Some fit on one line once
    // they are smaller, others still wrap; in both cases the size must end up below the one asked
    // for but not under 28.
    const Case cases[] = {
        {"Schmerzart: dumpf/drückend", true, 36, true},
        {"Was sind Husten und Halsentzündung?", false, 36, true},
        {"Wodurch entstehen Husten und Halsentzündung?", false, 36, false},
        {"Gewicht laut Profil: 3,35 kg – stimmt das heute noch?", true, 30, false},
        {"Dosieranleitungen für Calmora Produkte", true, 36, false},
    };
    for (const auto& c : cases) {
        ui::ListItem row(c.text, "k", c.icons ? icon("ListIconGeneral") : nullptr, icon("ListIconArrow"), 0, -8, c.size);
        row.setType(ui::ListItem::SINGLE);
        const auto& label = *row.label();
        EXPECT_EQ(label.text(), c.text);  // the caption read back is the text as set
        EXPECT_EQ(label.numLines() == 1, c.oneLine) << c.text;
        EXPECT_LT(label.getSize(), c.size) << c.text;
        EXPECT_GE(label.getSize(), 28) << c.text;
        EXPECT_LE(label.textHeight(), 100 - 2 * 10) << c.text;
        const auto boxes = label.lineBoxes();
        // A line may not start above the bottom of the one before it. The -8 leading passed to the
        // constructor would pull the lines closer, so this shows that it is not applied to a
        // wrapped caption; 1e-9 allows for floating-point error.
        for (size_t k = 1; k < boxes.size(); ++k) EXPECT_GE(boxes[k].y, boxes[k - 1].bottom() - 1e-9) << c.text;
        // No larger size would have fitted.
        ui::Label probe(style::rowCaption(label.getSize() + 1).multiline());
        // The probe sets the same text one size larger in the same width. If it still wraps, it
        // must be higher than the 80 units available, or the row has shrunk its caption too far. A
        // probe that fits on one line is not judged.
        probe.setWidth(label.width());
        probe.setText(c.text);
        if (probe.numLines() > 1) EXPECT_GT(probe.textHeight(), 100 - 2 * 10) << c.text;
    }
}

TEST_F(Rows, NothingIsDrawnBeforeTheStyleIsSet) {
    ui::ListItem row("Speichern", "save", icon("ListIconSave"), icon("ListIconArrow"));
    EXPECT_EQ(row.numChildren(), 0);
    EXPECT_DOUBLE_EQ(row.height(), 0);
    // Button behaviour comes from the constructor and does not wait for the style.
    EXPECT_TRUE(row.buttonMode());
    row.setType(ui::ListItem::SINGLE);
    // The three children are the caption and the two icons; the row's background art is not a
    // child.
    EXPECT_EQ(row.numChildren(), 3);
    EXPECT_DOUBLE_EQ(row.height(), 100);
}

TEST_F(Rows, TextAndIconsAreSwappedInPlace) {
    auto row = std::make_shared<ui::ListItem>("Dauer:", "duration", icon("ListIconDuration"), icon("ListIconArrow"));
    row->setType(ui::ListItem::SINGLE);
    a.screen->add(row);

    row->setText("Dauer: 2 Stunden");
    EXPECT_EQ(row->text(), "Dauer: 2 Stunden");
    EXPECT_EQ(row->label()->text(), "Dauer: 2 Stunden");
    EXPECT_EQ(row->value(), "duration");

    // This must be a copy of the pointer: it keeps the replaced icon alive so that its missing
    // parent can be checked, and lets the new icon be compared with it.
    const platform::NodePtr old = row->leftIcon();
    const auto fever = icon("ListIconFeverHigh");
    row->setLeftIcon(fever);
    EXPECT_EQ(old->parent(), nullptr);
    ASSERT_NE(row->leftIcon(), old);
    EXPECT_EQ(row->leftIcon()->parent(), row.get());
    // A bitmap handed in as an icon is wrapped in a sprite of its own, so the bitmap has to be
    // compared through the sprite.
    auto* sprite = dynamic_cast<ui::BitmapSprite*>(row->leftIcon().get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->bitmap(), fever);  // the same picture data
    EXPECT_DOUBLE_EQ(sprite->x(), 20);
    EXPECT_DOUBLE_EQ(row->label()->x(), 110);

    // Null removes the icon, and the caption moves back from 110 to the 20-unit margin without
    // another setType.
    row->setLeftIcon(nullptr);
    EXPECT_EQ(row->leftIcon(), nullptr);
    EXPECT_DOUBLE_EQ(row->label()->x(), 20);
    row->setRightIcon(icon("ListIconNew"));
    // A count of 3 would mean that the earlier right icon had stayed in the row beside the new
    // one.
    EXPECT_EQ(row->numChildren(), 2);  // caption and the new right icon
    EXPECT_DOUBLE_EQ(row->rightIcon()->x(), 600 - 70 - 20);
}

}  // namespace
