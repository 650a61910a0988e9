/*
 * Drives the product screens through a fully started app and checks what a tap causes: the
 * navigation request, the screen reached, the history left behind and the layout drawn. Tests move
 * with go(), which lets the app settle before anything is read. The two sheet tests that care
 * about timing call the manager directly, so that they can act while a page is still on its way.
 * Screens are looked up by name and stay the same objects between visits, which is why a reference
 * taken before navigating can still be used afterwards.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "platform/Assets.h"
#include "screens/products/ProductsSupport.h"
#include "screens/products/Products.h"
#include "screens/products/ProductsExplore.h"
#include "screens/products/ProductsExploreDetail.h"
#include "screens/products/ProductsProducts.h"
#include "screens/products/ProductsProductsDetail.h"
#include "ui/BitmapButton.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"

namespace {

// gtest builds a new fixture for each test, so history, loaded pages and the current screen never
// carry over from one test to the next.
struct ProductScreens : public ::testing::Test {
    AppFixture f;

    void SetUp() override {
        f.start();
        f.idle();
    }
    // The cast is unchecked, so T must be the class that stands under this name. The screen need
    // not be the current one: some tests fetch it before going there.
    template <class T>
    T& screen(const char* name) {
        return static_cast<T&>(*f.manager().screenByName(name));
    }
    // With reg true the screen being left goes onto the history; with false the history stays as
    // it was. Going from welcome to products with true therefore leaves "welcome" as the last
    // entry.
    void go(const std::string& target, bool reg = true, std::optional<std::string> value = std::nullopt) {
        f.manager().gotoScreen(ScreenEvent(target, reg, std::move(value)));
        f.idle();
    }
    // A node's bounds on the app's 640-unit canvas.
    platform::Rect onCanvas(platform::Node& n) { return n.boundsIn(&f.app()); }
    // Sends the row's own value straight to the row, without a pointer position. It does not idle
    // afterwards, unlike tapOn, so whatever a test reads next must have happened during the
    // dispatch.
    static void tapRow(ui::ListItem& row) { row.dispatchEvent(ui::ListEvent(row.value())); }
};

TEST_F(ProductScreens, EveryTapRaisesItsRequestAndTheHistoryFollows) {
    struct Case {
        const char* screen;
        std::optional<std::string> screenValue;
        // Takes the fixture as an argument, so the lambdas in the table need no capture and can
        // sit in a constant array.
        std::function<void(ProductScreens&)> tap;
        const char* target;
        bool history;
        std::optional<std::string> value;
        const char* historyAfter;
    };
    auto menuRow = [](int i) {
        // The index is captured by value because the returned lambda outlives the call to menuRow.
        return [i](ProductScreens& t) { tapRow(*t.screen<Products>("products").list()->itemAt(i)); };
    };
    const Case cases[] = {
        {"products", {}, menuRow(0), "products-explore", true, std::nullopt, "welcome,products"},
        {"products", {}, menuRow(1), "products-products", true, std::nullopt, "welcome,products"},
        {"products", {}, menuRow(2), "products-dosage", true, std::nullopt, "welcome,products"},
        {"products", {},
         [](ProductScreens& t) { tapOn(t.f, *t.screen<Products>("products").statementButton()); }, "statement", true,
         "pageStatement", "welcome,products"},
        {"products-explore", {},
         [](ProductScreens& t) { tapRow(*t.screen<ProductsExplore>("products-explore").list()->itemAt(0)); },
         "products-explore-detail", true, "pageProductsExploreAbout", "welcome,products-explore"},
        {"products-explore", {},
         [](ProductScreens& t) { tapRow(*t.screen<ProductsExplore>("products-explore").list()->itemAt(1)); },
         "products-explore-detail", true, "pageProductsExploreIbuprofen", "welcome,products-explore"},
        {"products-products", {},
         [](ProductScreens& t) { tapRow(*t.screen<ProductsProducts>("products-products").rows()[4]); },
         "products-products-detail", true, "pageProductsProduct5", "welcome,products-products"},
        {"products-products", {},
         [](ProductScreens& t) {
             tapOn(t.f, *t.screen<ProductsProducts>("products-products").statementButton());
         },
         "statement", true, "pageStatement", "welcome,products-products"},
        // The sheet does not go onto the history: back from the statement lands on the range.
        {"products-products-detail", "pageProductsProduct2",
         [](ProductScreens& t) {
             tapOn(t.f, *t.screen<ProductsProductsDetail>("products-products-detail").statementButton());
         },
         "statement", false, "pageStatement", "welcome"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " -> " + c.target);
        go("welcome", false);
        // Emptied only after welcome is reached, so the registered step that follows puts
        // "welcome" down as the first entry and each case starts from the same state.
        f.manager().setHistory({});
        go(c.screen, true, c.screenValue);
        // Made anew for each case and attached after the screen is reached, so it records just
        // what the tap raises. Its destructor takes the listener off again at the end of the
        // round; otherwise a screen used by several cases would still call into a dead log.
        RequestLog requests;
        requests.watch(*f.manager().screenByName(c.screen));
        c.tap(*this);
        // Must stop the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(requests.requests.empty());
        const auto& r = requests.requests.back();
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.history, c.history);
        EXPECT_EQ(r.value, c.value);
        // For row taps no idle has run since the dispatch, so the switch itself has to be
        // immediate; only page contents may come later.
        EXPECT_EQ(f.current(), c.target);
        // Tapping a menu row: arriving pushed "welcome", the tap pushes "products", giving
        // "welcome,products". The sheet's request has history false, so only "welcome" remains.
        EXPECT_EQ(joined(f.manager().history()), c.historyAfter);
    }
}

TEST_F(ProductScreens, BackFromTheStatementOfASheetLandsOnTheRange) {
    go("products-products", false);
    // This step registers the range in the history. The statement request from the sheet adds
    // nothing, so the range is still the last entry when stepping back.
    tapRow(*screen<ProductsProducts>("products-products").rows()[0]);
    ASSERT_EQ(f.current(), "products-products-detail");
    tapOn(f, *screen<ProductsProductsDetail>("products-products-detail").statementButton());
    ASSERT_EQ(f.current(), "statement");
    // "history" is no screen of its own but a step back to the last entry. The false keeps the
    // statement from being registered on the way.
    go("history", false);
    EXPECT_EQ(f.current(), "products-products");
}

TEST_F(ProductScreens, MenuListAndButtonStandWhereTheyBelong) {
    go("products");
    auto& menu = screen<Products>("products");
    // Measured on the canvas because y() is relative to the parent and would not show where the
    // list stands on the display.
    const auto list = onCanvas(*menu.list());
    const auto button = onCanvas(*menu.statementButton());
    // Half the 640-unit width: the list is centred, with half a unit allowed for rounding.
    EXPECT_NEAR(list.x + list.w / 2, 320, 0.5);
    EXPECT_NEAR(list.y, 340, 1e-9);  // on the screen, right under the banner art
    EXPECT_EQ(menu.list()->count(), 3);
    EXPECT_EQ(menu.list()->itemAt(2)->text(), "Dosieranleitungen für\nCalmora Produkte");
    EXPECT_NEAR(button.x + button.w / 2, 320, 0.5);
    // The button's lower edge keeps 186 units from the bottom of the manager's height, so it moves
    // with the display and not with the list.
    EXPECT_NEAR(button.y + button.h, f.manager().height() - 186, 1e-6);
    EXPECT_NEAR(menu.getScreenHeight(), menu.statementButton()->y() + menu.statementButton()->height() + 20, 1e-9);
    EXPECT_FALSE(menu.isScrollable());
}

TEST_F(ProductScreens, RangeShowsSevenRowsUnderSixHeadings) {
    go("products-products");
    auto& range = screen<ProductsProducts>("products-products");
    const char* headings[] = {"Für Kinder ab 3 Monaten (≥ 6 kg)",      "Für Kinder ab 6 Monaten (≥ 5 kg)",
                              "Für Kinder ab 6 Monaten (≥ 8 kg)",      "Für Kinder ab 2 Jahren (≥ 12,5 kg)",
                              "Für Kinder ab 6 Jahren (≥ 20 kg)", "Für Jugendliche"};
    const char* captions[] = {"Calmora Pimo Zäpfchen", "Calmora Lumo Saft",
                              "Calmora Tavi Saft",     "Calmora Rilo Zäpfchen",
                              "Calmora Sunu Saft",     "Calmora Nubo Schmelztabletten",
                              "Calmora Orin Weichkapseln"};
    // The loop below indexes seven rows, so a wrong count has to end the test first.
    ASSERT_EQ(range.rows().size(), 7u);
    EXPECT_EQ(range.headline()->text(), "Effektiv gegen Fieber\nund Schmerzen");
    EXPECT_EQ(range.headline()->x(), 40);
    EXPECT_EQ(range.headline()->y(), 60);

    // Running lower edge of whatever was placed last. The headline counts with its text height,
    // not its node height.
    double bottom = range.headline()->y() + range.headline()->textHeight();
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(captions[i]);
        const auto& row = range.rows()[i];
        const auto& heading = range.headings()[i];
        // Slot 6 of headings() exists but is empty, so the vector is as long as the rows and both
        // share one index.
        if (i < 6) {
            ASSERT_TRUE(heading);
            EXPECT_EQ(heading->text(), headings[i]);
            EXPECT_EQ(heading->x(), 40);
            EXPECT_NEAR(heading->y(), bottom + 20, 1e-9);
            EXPECT_EQ(heading->getSize(), 32);
            EXPECT_EQ(heading->font(), "Khaki Std One");
            bottom = heading->y() + heading->height();
        } else {
            EXPECT_FALSE(heading) << "the last product shares the heading before";
        }
        EXPECT_EQ(row->text(), captions[i]);
        // Values count from 1 while rows count from 0: row 4 asks for "pageProductsProduct5".
        EXPECT_EQ(row->value(), "pageProductsProduct" + std::to_string(i + 1));
        EXPECT_EQ(row->type(), ui::ListItem::SINGLE);
        EXPECT_EQ(row->label()->getSize(), 30);
        EXPECT_DOUBLE_EQ(row->label()->letterSpacing(), -1.6);
        EXPECT_DOUBLE_EQ(row->label()->leading(), -2);
        // With a heading, bottom is the heading's edge; for the seventh row it is still the sixth
        // row's edge, so that row follows at 10 units without the extra 20.
        EXPECT_NEAR(row->y(), bottom + 10, 1e-9);
        EXPECT_NEAR(row->x() + row->width() / 2, 320, 0.5);
        EXPECT_EQ(static_cast<platform::BitmapNode&>(*row->leftIcon()).bitmap(),
                  App::assets().bitmap("ProductsIconProduct" + std::to_string(i + 1)));
        bottom = row->y() + row->height();
    }
    const auto& button = range.statementButton();
    EXPECT_NEAR(button->y(), bottom + 20, 1e-9);
    EXPECT_NEAR(range.getScreenHeight(), button->y() + button->height() + 20, 1e-9);
}

TEST_F(ProductScreens, IntroductionPageIsLoadedOnceAndTheListStandsBelowIt) {
    auto& explore = screen<ProductsExplore>("products-explore");
    ASSERT_TRUE(explore.page()) << "loaded while the app starts";
    // Kept to compare with the page after the second visit: an equal pointer means the page was
    // not built again.
    const auto page = explore.page();
    go("products-explore");
    EXPECT_NEAR(explore.list()->y(), page->height(), 1e-9);
    // Without this, a page of height 0 would pass the check above with the list at the very top.
    EXPECT_GT(page->height(), 100);
    EXPECT_NEAR(explore.getScreenHeight(), explore.list()->y() + explore.list()->height() + 20, 1e-9);
    go("products");
    go("products-explore");
    EXPECT_EQ(explore.page(), page) << "shown at once, not loaded again";
}

TEST_F(ProductScreens, DetailPagesShowTheNamedPageOnly) {
    auto& detail = screen<ProductsExploreDetail>("products-explore-detail");
    go("products-explore-detail", true, "pageProductsExploreAbout");
    ASSERT_TRUE(detail.page());
    // A copy, since detail.page() names another page after the next navigation and the old one is
    // still examined then.
    const auto first = detail.page();
    EXPECT_NEAR(detail.getScreenHeight(), first->height(), 1e-9);
    go("products-explore-detail", true, "pageProductsExploreIbuprofen");
    ASSERT_TRUE(detail.page());
    EXPECT_NE(detail.page(), first);
    EXPECT_FALSE(first->parent()) << "the page before is removed";
    // A step back passes no value and keeps the page.
    go("products", true);
    go("history", false);
    EXPECT_EQ(detail.pageName(), "pageProductsExploreIbuprofen");
    EXPECT_TRUE(detail.page());
}

TEST_F(ProductScreens, SheetButtonFollowsThePage) {
    auto& sheet = screen<ProductsProductsDetail>("products-products-detail");
    // Not go(), because its idle would let the page arrive before the empty state can be checked.
    f.manager().gotoScreen(ScreenEvent("products-products-detail", true, "pageProductsProduct3"));
    // Before the page arrives the button stands near the top.
    EXPECT_FALSE(sheet.page());
    // The page's height plus 20, with no page counting as height 0.
    EXPECT_NEAR(sheet.statementButton()->y(), 20, 1e-9);
    f.idle();
    ASSERT_TRUE(sheet.page());
    EXPECT_NEAR(sheet.statementButton()->y(), sheet.page()->height() + 20, 1e-9);
    EXPECT_NEAR(sheet.statementButton()->x() + sheet.statementButton()->width() / 2, 320, 0.5);
    // The height ends at the button's lower edge, without the 20 units that the menu and the range
    // add.
    EXPECT_NEAR(sheet.getScreenHeight(), sheet.statementButton()->y() + sheet.statementButton()->height(), 1e-9);

    // A page that cannot be found leaves the area empty.
    go("products-products-detail", true, "pageProductsProductMissing");
    // The page of product 3 was showing until now, so the failed request must also clear the old
    // page, and the button moves back up.
    EXPECT_FALSE(sheet.page());
    EXPECT_NEAR(sheet.statementButton()->y(), 20, 1e-9);
}

TEST_F(ProductScreens, ALateSheetPageGivesWayToTheOneAskedForLast) {
    auto& sheet = screen<ProductsProductsDetail>("products-products-detail");
    f.manager().gotoScreen(ScreenEvent("products-products-detail", true, "pageProductsProduct6"));
    // No idle between the two requests, so the first page is still pending when the second is
    // asked for.
    f.manager().gotoScreen(ScreenEvent("products-products-detail", false, "pageProductsProduct1"));
    f.idle();
    EXPECT_EQ(sheet.pageName(), "pageProductsProduct1");
    int pages = 0;
    // The button shares the content node with the page, so it is left out. A count of 2 would mean
    // that the late page was added as well, 0 that neither arrived.
    for (const auto& child : sheet.content()->children())
        if (child != sheet.statementButton()) ++pages;
    EXPECT_EQ(pages, 1);
}

}  // namespace
