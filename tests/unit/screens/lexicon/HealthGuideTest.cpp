/*
 * Walks the health guide from the menu over the topic screens to the detail pages and back, and
 * checks rows, history, layout, page loading and the big faces overlay. Two tables carry the
 * expected rows: TOPICS, shared by the topic content and layout tests, and the menu test's own
 * cases. The helpers go, select and back idle after their step, so results are read once the app
 * has settled. The exact histories expected depend on openMenu, which starts the history afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/Assets.h"
#include "platform/BitmapNode.h"
#include "platform/Stage.h"
#include "platform/services/Log.h"
#include "screens/lexicon/Lexicon.h"
#include "screens/lexicon/LexiconDetail.h"
#include "screens/lexicon/LexiconTopic.h"
#include "support/AppFixture.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/Navigation.h"

namespace {

// One topic screen and what it must show. A row's page name is not stored but built from prefix
// and the row's number counted from 1, so the order of rows is part of the data.
struct TopicCase {
    const char* screen;
    const char* headline;
    const char* picture;
    const char* prefix;
    std::vector<const char*> rows;
};

const std::vector<TopicCase> TOPICS = {
    {"lexicon-fever", "Fieber", "LexiconHeaderFever", "pageLexiconFever",
     {"Was ist Fieber?", "Zeichen erkennen", "Wodurch entsteht Fieber?", "Häufige Ursachen",
      "Wann den Arzt informieren?", "Die Behandlung von Fieber", "Erläuterung zum Fieberkrampf", "Tipps bei Fieber"}},
    {"lexicon-ears", "Ohrenschmerzen", "LexiconHeaderEars", "pageLexiconEars",
     {"Ursachen", "Ab welchem Alter?", "Hauptsymptome einer Mittelohrentzündung", "Was tun?",
      "Tipps gegen Ohrenschmerzen"}},
    {"lexicon-teeth", "Zahnen", "LexiconHeaderTeeth", "pageLexiconTeeth",
     {"Wann kommen die Zähne?", "In welcher Reihenfolge?", "Anzeichen des Zahnens", "Zahnungsbeschwerden lindern",
      "Zahnschmerzen", "Tipps für die Pflege"}},
    {"lexicon-flu", "Erkältung und Grippe", "LexiconHeaderFlu", "pageLexiconFlu", {"Fieberhafte Erkältung", "Grippe"}},
    {"lexicon-head", "Kopfschmerzen", "LexiconHeaderHead", "pageLexiconHead",
     {"Was verursacht Kopfschmerzen?", "Was sind die Symptome bei Kindern?", "Wie die Schmerzen lindern?",
      "Wie Kopfschmerzen vorbeugen?"}},
    {"lexicon-throat", "Husten und\nHalsentzündung", "LexiconHeaderThroat", "pageLexiconThroat",
     {"Was sind Husten und Halsentzündung?", "Wodurch entstehen Husten und Halsentzündung?",
      "Woran erkennen Sie Husten und Halsentzündung?", "Behandlung von Husten und Halsentzündungen"}},
};

// The node has to be a BitmapNode, as the cast result is used unchecked. Callers compare the
// result with the bitmap that the assets hand out for the expected name.
const platform::BitmapPtr& shown(const platform::NodePtr& node) {
    return std::dynamic_pointer_cast<platform::BitmapNode>(node)->bitmap();
}

// Reading with >> skips runs of blanks and line breaks, so two words parted by a line break count
// as 2.
int countWords(const std::string& text) {
    std::istringstream in(text);
    int n = 0;
    for (std::string w; in >> w;) ++n;
    return n;
}

struct HealthGuide : public ::testing::Test {
    AppFixture f;
    // Not owned: it is fetched once in SetUp and stays good only while the screen manager keeps
    // that same object.
    LexiconDetail* detail = nullptr;

    void SetUp() override {
        f.start();
        f.idle();
        detail = static_cast<LexiconDetail*>(f.manager().screenByName("lexicon-detail").get());
    }
    void go(const std::string& target, bool reg = true, std::optional<std::string> value = std::nullopt) {
        f.manager().gotoScreen(ScreenEvent(target, reg, std::move(value)));
        f.idle();
    }
    // The menu, reached from the start screen as the tab does.
    void openMenu() {
        // Emptying the history first makes later comparisons exact: after this helper and one more
        // step it reads welcome, lexicon, whatever was visited before.
        f.manager().setHistory({});
        f.manager().showScreenByName("welcome");
        f.idle();
        go("lexicon");
    }
    // The target history stands for one step back, not for a screen, and reg is false, unlike for
    // the forward steps. Called twice from a topic's page it leads to the topic and then to the
    // menu.
    void back() { go("history", false); }
    void select(ui::ListItem& row) {
        row.dispatchEvent(ui::ListEvent(row.value()));
        f.idle();
    }
    LexiconTopic& topic(const std::string& name) {
        return *std::dynamic_pointer_cast<LexiconTopic>(f.manager().screenByName(name));
    }
    // The page nodes lying on the detail screen.
    std::vector<std::string> pagesShown() {
        std::vector<std::string> names;
        // rfind with position 0 can match at the very start only, which makes it a prefix test:
        // pageLexiconFever1 is taken, while a node with another kind of name is left out.
        for (const auto& c : detail->content()->children())
            if (c->name().rfind("page", 0) == 0) names.push_back(c->name());
        return names;
    }
    long notFoundLines() {
        // Counts whole lines that equal the text, over everything the log holds. A test therefore
        // compares with a count taken earlier, or expects a total for all its steps together.
        const auto& lines = f.host->streamLog()->lines();
        return std::count(lines.begin(), lines.end(), "File not found!");
    }
};

TEST_F(HealthGuide, MenuRowsOpenTheirTopicScreenOrTheirPage) {
    struct Case {
        const char* caption;
        const char* value;
        const char* icon;
        const char* opens;  // the screen shown after the tap
    };
    const Case cases[] = {
        {"Wie können Sie feststellen,\nob Ihr Kind krank ist?", "pageLexiconSick", "LexiconIconSick", "lexicon-detail"},
        {"Allgemeine akute Schmerzen", "pageLexiconPain", "LexiconIconPain", "lexicon-detail"},
        {"Richtig mit Fieber umgehen", "lexicon-fever", "LexiconIconFever", "lexicon-fever"},
        {"Ohrenschmerzen", "lexicon-ears", "LexiconIconEars", "lexicon-ears"},
        {"Zahnen", "lexicon-teeth", "LexiconIconTeeth", "lexicon-teeth"},
        {"Erkältung und Grippe", "lexicon-flu", "LexiconIconFlu", "lexicon-flu"},
        {"Kopfschmerzen", "lexicon-head", "LexiconIconHead", "lexicon-head"},
        {"Husten und Halsentzündung", "lexicon-throat", "LexiconIconThroat", "lexicon-throat"},
        {"Impfungen", "pageLexiconWaxination", "LexiconIconWaxination", "lexicon-detail"},
        {"Richtig reagieren bei Unfällen", "pageLexiconAccidents", "LexiconIconAccidents", "lexicon-detail"},
        {"Arztbesuch mit Ihrem Kind", "pageLexiconDoctor", "LexiconIconDoctor", "lexicon-detail"},
    };
    auto& assets = App::assets();
    auto& menu = static_cast<Lexicon&>(*f.manager().screenByName("lexicon"));
    ASSERT_EQ(menu.list()->count(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.value);
        openMenu();
        auto row = menu.list()->itemAt(i);
        EXPECT_EQ(row->text(), c.caption);
        EXPECT_EQ(row->value(), c.value);
        ASSERT_TRUE(row->leftIcon());
        EXPECT_EQ(shown(row->leftIcon()), assets.bitmap(c.icon));
        EXPECT_EQ(shown(row->rightIcon()), assets.bitmap("ListIconArrow"));

        select(*row);
        EXPECT_EQ(f.current(), c.opens);
        EXPECT_EQ(f.manager().history(), (std::vector<std::string>{"welcome", "lexicon"}));
        // Five of the eleven rows carry a page name and go straight to the detail screen; the
        // other six name a topic screen, where there is no page to compare.
        if (std::string(c.opens) == "lexicon-detail") {
            EXPECT_EQ(detail->pageName(), c.value);
            EXPECT_EQ(pagesShown(), std::vector<std::string>{c.value});
        }
        back();
        EXPECT_EQ(f.current(), "lexicon");
    }
    EXPECT_EQ(notFoundLines(), 0);
}

TEST_F(HealthGuide, TopicRowsOpenNumberedPagesAndBackStepsThroughTheGuide) {
    auto& assets = App::assets();
    for (const auto& t : TOPICS) {
        SCOPED_TRACE(t.screen);
        auto& screen = topic(t.screen);
        EXPECT_EQ(screen.headline()->text(), t.headline);
        EXPECT_EQ(screen.headerPicture()->bitmap(), assets.bitmap(t.picture));

        const std::string intro = screen.intro()->text();
        EXPECT_GE(countWords(intro), 30);
        EXPECT_LE(countWords(intro), 70);
        const bool throat = std::string(t.screen) == "lexicon-throat";
        EXPECT_EQ(std::count(intro.begin(), intro.end(), '\n'), throat ? 0 : 1);

        auto& list = *screen.list();
        ASSERT_EQ(list.count(), int(t.rows.size()));
        // n counts from 1 like the page names, while the list counts from 0: the third fever row
        // is item 2 and opens pageLexiconFever3.
        for (int n = 1; n <= list.count(); ++n) {
            auto row = list.itemAt(n - 1);
            const std::string page = t.prefix + std::to_string(n);
            EXPECT_EQ(row->text(), t.rows[n - 1]);
            EXPECT_EQ(row->value(), page);
            EXPECT_FALSE(row->leftIcon());
            EXPECT_EQ(shown(row->rightIcon()), assets.bitmap("ListIconArrow"));

            // Starting over for each row gives the history a known beginning, so it must read
            // exactly welcome, lexicon and the topic.
            openMenu();
            go(t.screen);
            select(*list.itemAt(n - 1));
            EXPECT_EQ(f.current(), "lexicon-detail");
            EXPECT_EQ(f.manager().history(), (std::vector<std::string>{"welcome", "lexicon", t.screen}));
            EXPECT_EQ(pagesShown(), std::vector<std::string>{page});
            EXPECT_GT(detail->getScreenHeight(), 0);

            back();
            EXPECT_EQ(f.current(), t.screen);
            EXPECT_EQ(list.count(), int(t.rows.size()));
            EXPECT_EQ(list.itemAt(n - 1)->text(), t.rows[n - 1]);
            back();
            EXPECT_EQ(f.current(), "lexicon");
        }
    }
    EXPECT_EQ(notFoundLines(), 0);
}

TEST_F(HealthGuide, TopicLayoutKeepsThePictureClearOfTheText) {
    for (const auto& t : TOPICS) {
        SCOPED_TRACE(t.screen);
        go(t.screen);
        auto& s = topic(t.screen);
        const auto& headline = *s.headline();
        const auto& intro = *s.intro();
        const auto& list = *s.list();
        const auto& picture = *s.headerPicture();
        const bool throat = std::string(t.screen) == "lexicon-throat";
        const double w = f.manager().width();

        EXPECT_EQ(headline.numLines(), throat ? 2 : 1);
        EXPECT_EQ(headline.getSize(), 48);
        EXPECT_EQ(headline.font(), "Khaki Std One");
        EXPECT_DOUBLE_EQ(headline.x(), 36);
        EXPECT_DOUBLE_EQ(headline.y(), 60);
        EXPECT_DOUBLE_EQ(headline.width(), w - 36);
        EXPECT_EQ(intro.getSize(), 24);
        EXPECT_EQ(intro.color(), 0x000000u);
        EXPECT_DOUBLE_EQ(intro.x(), 42);
        EXPECT_DOUBLE_EQ(intro.width(), 555);
        // Headline, intro and list form a stack in which each lower top depends on the measured
        // text above it. A headline at 60 with a text height of 58 puts the intro at 60 + 58 + 30
        // = 148; a taller text pushes down what follows.
        EXPECT_DOUBLE_EQ(intro.y(), headline.y() + headline.textHeight() + 30);
        EXPECT_NEAR(list.x() + list.width() / 2, w / 2, 0.5);
        EXPECT_DOUBLE_EQ(list.y(), intro.y() + intro.textHeight() + 20);
        EXPECT_DOUBLE_EQ(s.getScreenHeight(), list.y() + list.height() + 20);
        EXPECT_DOUBLE_EQ(picture.y(), 0);
        EXPECT_DOUBLE_EQ(picture.x() + picture.width(), w - (std::string(t.screen) == "lexicon-fever" ? 10 : 0));

        // The picture stands beside the headline and, where the intro breaks
        // its first line early, beside that line; it ends above the rest.
        EXPECT_GE(picture.x(), headline.x() + headline.textWidth());
        // The average height of a line. It sets how far down the picture may reach: to the end of
        // the first intro line plus the text field's gutter.
        const double introLine = intro.textHeight() / intro.numLines();
        if (throat) {
            EXPECT_LE(picture.height(), intro.y());
        } else {
            // A separate label in the body style, at the intro's size, measures the first line
            // alone. substr stops before the line break, of which these intros have exactly one,
            // as the topic row test expects.
            ui::Label first(style::body(24).color(style::BLACK));
            const std::string text = intro.text();
            first.setText(text.substr(0, text.find('\n')));
            EXPECT_GE(picture.x(), intro.x() + first.textWidth());
            EXPECT_LE(picture.height(), intro.y() + introLine + platform::TextField::GUTTER);
        }
    }
}

TEST_F(HealthGuide, MenuLayout) {
    go("lexicon");
    auto& menu = static_cast<Lexicon&>(*f.manager().screenByName("lexicon"));
    const auto& list = *menu.list();
    const double w = f.manager().width();
    EXPECT_NEAR(list.x() + list.width() / 2, w / 2, 0.5);
    EXPECT_DOUBLE_EQ(menu.getScreenHeight(), list.y() + list.height() + 20);
    auto butterfly = menu.content()->children().front();  // behind the list
    ASSERT_EQ(shown(butterfly), App::assets().bitmap("Butterfly"));
    EXPECT_DOUBLE_EQ(butterfly->x() + butterfly->width(), w - 20);
    EXPECT_DOUBLE_EQ(butterfly->y(), 20);
    // It peeks out from behind the first row: most of it shows, its lowest part is covered.
    const double bottom = butterfly->y() + butterfly->height();
    EXPECT_LT(list.y(), bottom);
    // The covered strip must be more than 0 and at most 30 percent of the height plus 1. With a
    // height of 100 the bottom lies at 120, so the list may begin anywhere from 89 to just under
    // 120.
    EXPECT_LE(bottom - list.y(), 0.3 * butterfly->height() + 1);
    EXPECT_FALSE(butterfly->mouseEnabled());
}

TEST_F(HealthGuide, MissingPageLeavesTheScreenEmptyAndLogsOnce) {
    go("lexicon");
    go("lexicon-detail", true, "pageLexiconFever9");
    EXPECT_EQ(notFoundLines(), 1);
    EXPECT_TRUE(pagesShown().empty());
    EXPECT_FALSE(detail->page());
    EXPECT_DOUBLE_EQ(detail->getScreenHeight(), 0);
    ASSERT_TRUE(f.manager().bottomNavigation()->visible());

    auto back = detail->findByName("btnBack");
    ASSERT_TRUE(back);
    // The way out must work with no page on the screen, so the button itself is tapped instead of
    // calling the helper.
    f.tapNode(*back);
    f.idle();
    EXPECT_EQ(f.current(), "lexicon");
}

TEST_F(HealthGuide, OnlyThePageAskedForLastIsShown) {
    struct Case {
        std::vector<const char*> asked;  // page names given one after another, before any load completes
        const char* shown;               // null: none
        long notFound;
    };
    // In the third row the missing page is asked for first and no log line is expected: a request
    // that has been overtaken goes unreported. In the second the missing page comes last, so the
    // earlier good page must not appear in its place. The fourth asks for the same page first and
    // last, so the name alone does not tell the two requests apart.
    const Case cases[] = {
        {{"pageLexiconFever1", "pageLexiconFever2"}, "pageLexiconFever2", 0},
        {{"pageLexiconFever1", "pageLexiconNowhere"}, nullptr, 1},
        {{"pageLexiconNowhere", "pageLexiconEars3"}, "pageLexiconEars3", 0},
        {{"pageLexiconPain", "pageLexiconDoctor", "pageLexiconPain"}, "pageLexiconPain", 0},
    };
    go("lexicon");
    go("lexicon-detail", true, "pageLexiconSick");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.back());
        const long before = notFoundLines();
        ASSERT_FALSE(pagesShown().empty());
        for (const char* name : c.asked) {
            // setValue has to take the old page down at once, before idle lets a new one load, so
            // the check comes straight after the call.
            detail->setValue(std::string(name));
            // The previous page leaves before the next one is asked for.
            EXPECT_TRUE(pagesShown().empty());
        }
        f.idle();
        EXPECT_EQ(pagesShown(), c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
        EXPECT_EQ(notFoundLines() - before, c.notFound);
        // Puts a page back on the screen, since the next turn asserts that there is one to replace
        // and the last check after the loop expects this very page.
        detail->setValue(std::string("pageLexiconSick"));
        f.idle();
    }
    // A step back to the screen (no value) keeps its page.
    detail->setValue(std::nullopt);
    f.idle();
    EXPECT_EQ(pagesShown(), std::vector<std::string>{"pageLexiconSick"});
}

TEST_F(HealthGuide, BigFacesOverlayFromThePageEventAndFromTheSmallFaces) {
    auto& assets = App::assets();
    auto& manager = f.manager();
    const auto& overlay = manager.overlay();
    auto expectFacesShown = [&] {
        ASSERT_TRUE(overlay->visible());
        ASSERT_EQ(overlay->parent(), manager.container().get());
        // Above the page's screen and above the tab bar.
        EXPECT_GT(manager.container()->childIndex(overlay.get()),
                  manager.container()->childIndex(manager.bottomNavigation().get()));
        EXPECT_GT(manager.container()->childIndex(overlay.get()), manager.container()->childIndex(detail));
        ASSERT_EQ(overlay->numChildren(), 1);
        const auto& faces = overlay->childAt(0);
        EXPECT_EQ(shown(faces), assets.bitmap("LexiconBigFaces"));
        EXPECT_NEAR(faces->x() + faces->width() / 2, manager.width() / 2, 0.5);
        EXPECT_NEAR(faces->y() + faces->height() / 2, manager.height() / 2, 0.5);
    };
    // Closing means both hidden and taken out of its parent. The current screen must stay the
    // same, so the closing tap may not also lead elsewhere.
    auto tapCloses = [&] {
        f.tap(40, 200);
        f.idle();
        EXPECT_FALSE(overlay->visible());
        EXPECT_FALSE(overlay->parent());
        EXPECT_EQ(f.current(), "lexicon-detail");
    };

    go("lexicon");
    go("lexicon-detail", true, "pageLexiconFever3");
    ASSERT_EQ(pagesShown(), std::vector<std::string>{"pageLexiconFever3"});
    EXPECT_FALSE(overlay->visible());
    // Sent from a child of the page, not from the screen itself, so the event has to get from
    // there to whatever opens the overlay.
    detail->page()->childAt(0)->dispatchEvent(platform::Event(LexiconDetail::SHOW_BIG_FACES, true));
    expectFacesShown();
    tapCloses();

    go("lexicon-detail", true, "pageLexiconPain");
    auto faces = detail->page()->findByName(LexiconDetail::FACES_SMALL);
    ASSERT_TRUE(faces);
    // Bring the small faces into view and tap them on the display.
    const auto b = faces->boundsIn(&f.app());
    const double bottom = manager.height() - ScreenManager::BAR_HEIGHT - 20;
    // Moves the screen up just far enough to free the faces from the tab bar, with 20 units to
    // spare; otherwise the tap could land on the bar. With the limit at 800 and faces from 700 to
    // 860 it goes up by 60. Faces that end above the limit stay put.
    if (b.y + b.h > bottom) detail->setY(detail->y() - (b.y + b.h - bottom));
    f.tapNode(*faces);
    f.idle();
    expectFacesShown();
    tapCloses();
}

}  // namespace
