/*
 * Exercises the dosage guide in two ways: on its screen, with simulated taps and drags, and as a
 * bare panel built for one fixed product. On the screen, a tap on the product button opens a
 * sheet, and the entry tapped there must change picture, table and statement page together and
 * move everything below the table. The remaining tests pin down the layout and the mapping from
 * product ids to pages.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "screens/products/ProductsSupport.h"
#include "screens/products/ProductsDosage.h"
#include "ui/BitmapButton.h"
#include "ui/DosageGuide.h"
#include "ui/Label.h"
#include "ui/ListItem.h"
#include "ui/ScrollSelector.h"
#include "ui/ScrollSelectorItem.h"

namespace {

struct DosageGuideScreen : public ::testing::Test {
    AppFixture f;
    ProductsDosage* screen = nullptr;

    void SetUp() override {
        f.start();
        f.idle();
        screen = static_cast<ProductsDosage*>(f.manager().screenByName("products-dosage").get());
        // Passing through the products menu first puts it on the history, where a later test
        // expects it. Waiting after each request keeps the two screen changes apart.
        f.manager().gotoScreen(ScreenEvent("products", true));
        f.idle();
        f.manager().gotoScreen(ScreenEvent("products-dosage", true));
        f.idle();
    }
    ui::DosageGuide& guide() { return *screen->guide(); }
    // The sheet lying on top of the screens, if any.
    std::shared_ptr<ui::ScrollSelector> sheet() {
        // The sheet counts as open only while it is the last child; when that child is something
        // else, the cast gives null.
        const auto& kids = f.manager().container()->children();
        return kids.empty() ? nullptr : std::dynamic_pointer_cast<ui::ScrollSelector>(kids.back());
    }
    // Gives null when no sheet came up, so callers assert on the result before using it.
    std::shared_ptr<ui::ScrollSelector> openChoice() {
        tapOn(f, *guide().productButton());
        return sheet();
    }
    // Taps the entry of a product, first dragging the list up when it lies below the visible area.
    void choose(int id) {
        auto s = openChoice();
        ASSERT_TRUE(s);
        // Three tries, each looking for the entry and dragging once if it cannot be tapped yet;
        // the limit keeps a missing entry from looping for ever.
        for (int attempt = 0; attempt < 3; ++attempt) {
            // The lower edge of the visible list is 19 + 392 = 411 in the sheet's own coordinates,
            // converted to those of the application because the entry bounds are compared there.
            const double visibleBottom = f.app().globalToLocal(s->localToGlobal({0, 19 + 392})).y;
            for (const auto& view : s->views()) {
                if (view->entry()->value != std::to_string(id)) continue;
                const auto b = view->boundsIn(&f.app());
                // An entry that reaches more than one unit below the edge is not tapped; leaving
                // the inner loop leads on to the drag. The one unit absorbs rounding.
                if (b.y + b.h > visibleBottom + 1) break;
                f.tapNode(*view);
                f.idle();
                return;
            }
            const double x = 320, y = f.app().globalToLocal(s->localToGlobal({0, 300})).y;
            f.press(x, y);
            // Ten moves of 20 units carry the list 200 units up, in small steps like those of a
            // finger.
            for (int k = 1; k <= 10; ++k) f.move(x, y - 20 * k);
            f.release(x, y - 200);
            f.idle();
        }
        FAIL() << "no entry for product " << id;
    }
    // The cast is unchecked, so pass only nodes that are known to be bitmap nodes, such as the
    // guide's picture.
    static const platform::BitmapPtr& bitmapOf(const platform::NodePtr& n) {
        return static_cast<platform::BitmapNode&>(*n).bitmap();
    }
};

TEST_F(DosageGuideScreen, FirstShowingPresentsPimoWithItsStatement) {
    EXPECT_EQ(guide().selectedProduct(), 1);
    EXPECT_EQ(guide().productLabel()->text(), "Calmora Pimo\nZäpfchen");
    ASSERT_TRUE(guide().picture());
    EXPECT_EQ(bitmapOf(guide().picture()), App::assets().bitmap("Product1"));
    ASSERT_TRUE(guide().table());
    EXPECT_EQ(guide().table()->name(), "Table1");
    EXPECT_TRUE(guide().arrow()->visible());

    RequestLog log;
    // The log has to be attached before the tap, or the request would go unrecorded.
    log.watch(*screen);
    tapOn(f, *screen->statementButton());
    ASSERT_EQ(log.requests.size(), 1u);
    EXPECT_EQ(log.requests[0].target, "statement");
    EXPECT_FALSE(log.requests[0].history);
    EXPECT_EQ(log.requests[0].value, std::optional<std::string>("pageStatementProduct1"));
    // The guide is not on the history: back goes to the menu.
    EXPECT_EQ(joined(f.manager().history()), "welcome,products");
}

TEST_F(DosageGuideScreen, ChoiceListsTheProductsInPanelOrderWithTheCurrentOneMarked) {
    auto s = openChoice();
    ASSERT_TRUE(s);
    const char* captions[] = {"Calmora Pimo Zäpfchen",  "Calmora Rilo Zäpfchen",
                              "Calmora Lumo Saft",       "Calmora Tavi Saft",
                              "Calmora Sunu Saft",       "Calmora Nubo Schmelztabletten",
                              "Calmora Orin Weichkapseln"};
    // The ids do not run in numeric order: product 4 comes second, so that both Zäpfchen entries
    // stand together.
    const char* values[] = {"1", "4", "2", "3", "5", "6", "7"};
    ASSERT_EQ(s->entries().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(s->entries()[i]->caption, captions[i]);
        EXPECT_EQ(s->entries()[i]->value, values[i]);
    }
    EXPECT_EQ(s->value(), "1");
    ASSERT_FALSE(s->views().empty());
    EXPECT_TRUE(s->views()[0]->marked());
    EXPECT_FALSE(s->views()[1]->marked());
}

TEST_F(DosageGuideScreen, ChosenProductReplacesPictureTableAndStatement) {
    // Constant parts of the screen height: everything but the table.
    const double rest = screen->getScreenHeight() - guide().table()->height();
    // Product 1 is selected at the start, so beginning with 4 and ending with 1 makes each pass a
    // real change.
    for (int id : {4, 2, 6, 3, 7, 5, 1}) {
        SCOPED_TRACE("product " + std::to_string(id));
        choose(id);
        EXPECT_FALSE(sheet()) << "the sheet is removed after the choice";
        EXPECT_EQ(guide().selectedProduct(), id);
        EXPECT_EQ(bitmapOf(guide().picture()), App::assets().bitmap("Product" + std::to_string(id)));
        EXPECT_EQ(guide().table()->name(), "Table" + std::to_string(id));
        EXPECT_NEAR(guide().table()->height(), App::assets().height("Table" + std::to_string(id)), 1e-6);
        EXPECT_NEAR(screen->getScreenHeight() - guide().table()->height(), rest, 1e-6);
        EXPECT_NEAR(screen->statementButton()->y(), guide().y() + guide().height() + 20, 1e-9);

        // A new log in each pass starts from zero, which is why exactly one request is expected.
        RequestLog log;
        log.watch(*screen);
        tapOn(f, *screen->statementButton());
        ASSERT_EQ(log.requests.size(), 1u);
        EXPECT_EQ(log.requests[0].value, std::optional<std::string>("pageStatementProduct" + std::to_string(id)));
        // Shows the guide again, so the next pass can open its sheet.
        f.manager().gotoScreen(ScreenEvent("products-dosage", false));
        f.idle();
        EXPECT_EQ(guide().selectedProduct(), id) << "kept when the screen is shown again";
    }
}

TEST_F(DosageGuideScreen, CancellingLeavesThePanelAsItWas) {
    // Chooses something other than the initial product, so that a cancel falling back to product 1
    // would be noticed.
    choose(5);
    auto s = openChoice();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(), "5");
    // A press on the dimmed area above the sheet.
    f.tap(320, s->y() - 100);
    EXPECT_FALSE(sheet());
    EXPECT_EQ(guide().selectedProduct(), 5);
    EXPECT_EQ(guide().table()->name(), "Table5");
}

TEST_F(DosageGuideScreen, PanelPartsFollowTheLayoutRules) {
    for (int id : {1, 2, 6}) {
        SCOPED_TRACE(id);
        guide().setSelectedProduct(id);
        // Fetched after the selection in each pass, because choosing a product replaces picture
        // and table.
        const auto& picture = guide().picture();
        const auto& table = guide().table();
        const auto& bg = guide().background();
        EXPECT_NEAR(picture->x() + picture->width() / 2, App::assets().width("DosageGuide") / 2, 0.5);
        EXPECT_EQ(picture->y(), ui::DosageGuide::PICTURE_TOP);
        EXPECT_EQ(table->x(), 17);
        EXPECT_NEAR(table->y(), picture->y() + picture->height() + 20, 1e-9);
        // The background ends level with the table, so the panel grows and shrinks with it and the
        // hint follows 20 units below.
        EXPECT_NEAR(bg->y() + bg->height(), table->y() + table->height(), 1e-6);
        EXPECT_EQ(guide().hintLabel()->x(), 20);
        EXPECT_NEAR(guide().hintLabel()->y(), bg->y() + bg->height() + 20, 1e-6);
        EXPECT_EQ(guide().hintLabel()->width(), 550);
        EXPECT_EQ(guide().hintLabel()->text(), ui::DosageGuide::HINT);
    }
    const auto& label = guide().productLabel();
    EXPECT_EQ(label->x(), 35);
    EXPECT_EQ(label->y(), 73);
    EXPECT_EQ(label->width(), 550);
    EXPECT_EQ(label->getSize(), 32);
    EXPECT_EQ(label->color(), 0xFFFFFFu);
}

TEST_F(DosageGuideScreen, ScreenStacksHeadlineIntroPanelAndButton) {
    EXPECT_EQ(screen->headline()->text(), "Calmora Produkte\nund Dosieranleitung");
    EXPECT_EQ(screen->headline()->leading(), -8);
    // Each y is worked out from the measured height of the part above plus a gap of 20, so longer
    // texts push the rest down instead of overlapping it.
    EXPECT_NEAR(screen->intro()->y(), screen->headline()->y() + screen->headline()->textHeight() + 20, 1e-9);
    EXPECT_EQ(guide().x(), 20);
    EXPECT_NEAR(guide().y(), screen->intro()->y() + screen->intro()->textHeight() + 20, 1e-9);
    const auto& button = screen->statementButton();
    EXPECT_NEAR(button->x() + button->width() / 2, 320, 0.5);
    // The dose helper's row follows the statement button and ends the screen.
    const auto& dose = screen->doseRow();
    EXPECT_NEAR(dose->y(), button->y() + button->height() + 20, 1e-9);
    EXPECT_NEAR(screen->getScreenHeight(), dose->y() + dose->height() + 20, 1e-9);
}

TEST(DosageGuidePanel, FixedPanelOffersOnlyItsProduct) {
    AppFixture f;
    f.start();
    // A fixed id of 0 means free choice: all seven products, the arrow visible and product 1
    // selected. Any other id here pins the panel to that product and hides the arrow.
    struct Case {
        int fixed;
        int selected;
        bool arrow;
        size_t choices;
        const char* label;
    };
    const Case cases[] = {
        {0, 1, true, 7, "Calmora Pimo\nZäpfchen"},
        {3, 3, false, 1, "Calmora Tavi\nSaft"},
        {7, 7, false, 1, "Calmora Orin\nWeichkapseln"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixed);
        ui::DosageGuide panel(c.fixed);
        EXPECT_EQ(panel.selectedProduct(), c.selected);
        EXPECT_EQ(panel.arrow()->visible(), c.arrow);
        EXPECT_EQ(panel.productLabel()->text(), c.label);
        const auto products = panel.getProducts();
        ASSERT_EQ(products.size(), c.choices);
        if (c.fixed) {
            EXPECT_EQ(products[0].second, c.fixed);
            std::string name = c.label;
            // The label breaks the name over two lines while the choice list keeps it on one:
            // "Calmora Tavi\nSaft" becomes "Calmora Tavi Saft". Each label in the table must
            // therefore contain a line break.
            name[name.find('\n')] = ' ';
            EXPECT_EQ(products[0].first, name);
        }
    }
}

TEST(DosageGuidePanel, StatementPagesByProductId) {
    // Tries both ends of the range and its neighbours: 1 and 7 have pages of their own, while 0, 8
    // and -1 fall back to the general page.
    const std::pair<int, const char*> cases[] = {
        {1, "pageStatementProduct1"}, {4, "pageStatementProduct4"}, {7, "pageStatementProduct7"},
        {0, "pageStatement"},         {8, "pageStatement"},         {-1, "pageStatement"},
    };
    for (const auto& [id, page] : cases) EXPECT_EQ(ProductsDosage::statementPage(id), page) << id;
}

}  // namespace
