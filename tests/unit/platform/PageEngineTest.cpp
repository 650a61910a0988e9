/*
 * Follows a content page from its text to nodes that can be tapped. parsePage splits the text into
 * typed blocks, parseInline takes the bold marks out of a line, and ui::buildPage turns the blocks
 * into a node tree whose children are found by the names given in the text. The tests that build
 * or load a page start an AppFixture first; the parsing and column tests call plain functions
 * without it.
 */
#include <gtest/gtest.h>

#include "platform/PageEngine.h"
#include "ui/PageView.h"
#include "platform/Stage.h"
#include "support/AppFixture.h"

using platform::PageBlock;

TEST(PageFormat, ReadsEveryBlockKind) {
    const std::string text =
        "// a comment\n"
        "# Was ist Fieber?\n\n"
        "Erste Zeile\nzweite Zeile\n\n"
        "## Unterpunkt\n"
        "- eins\n- zwei\n\n"
        "1. erstens\n2. zweitens\n\n"
        "! Sofort zum Arzt\n! wenn es schlimmer wird\n\n"
        "| Messwert | Bedeutung |\n| bis 37,5 °C | normal |\n\n"
        "@picture LexiconBigFaces width=300 name=facesSmall event=showBigFaces\n"
        "@button btnEmail1 E-Mail schreiben\n"
        "@space 40\n";
    const auto blocks = platform::parsePage(text);
    using K = PageBlock::Kind;
    const std::vector<K> kinds{K::Headline, K::Paragraph, K::Subheading, K::Bullets, K::Numbers,
                               K::Note,     K::Table,     K::Picture,    K::Button,  K::Space};
    // Stops the test on a wrong count, since the checks below index up to blocks[8]. The text's
    // comment line yields no block, and the two "!" lines yield one.
    ASSERT_EQ(blocks.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(blocks[i].kind, kinds[i]) << i;
    EXPECT_EQ(blocks[1].lines, (std::vector<std::string>{"Erste Zeile", "zweite Zeile"}));
    EXPECT_EQ(blocks[3].lines, (std::vector<std::string>{"eins", "zwei"}));
    EXPECT_EQ(blocks[4].lines, (std::vector<std::string>{"erstens", "zweitens"}));
    EXPECT_EQ(blocks[6].rows[1], (std::vector<std::string>{"bis 37,5 °C", "normal"}));
    EXPECT_EQ(blocks[7].asset, "LexiconBigFaces");
    EXPECT_EQ(blocks[7].options.at("name"), "facesSmall");
    EXPECT_EQ(blocks[7].options.at("event"), "showBigFaces");
    EXPECT_EQ(blocks[8].asset, "btnEmail1");
    EXPECT_EQ(blocks[8].lines[0], "E-Mail schreiben");
}

TEST(PageFormat, InlineBoldRangesCountUtf16) {
    auto [plain, ranges] = platform::parseInline("Bei **Säuglingen** sofort **zum Arzt**");
    EXPECT_EQ(plain, "Bei Säuglingen sofort zum Arzt");
    ASSERT_EQ(ranges.size(), 2u);
    // Ranges are start and exclusive end. "Bei " is 4 units and "Säuglingen" 10, giving 4 to 14;
    // in UTF-8 bytes the "ä" would count twice and the end would be 15.
    EXPECT_EQ(ranges[0], std::make_pair(4, 14));
    EXPECT_EQ(ranges[1], std::make_pair(22, 30));
}

TEST(PageEngine, BuildsA640WidePageWithTappableNamedChildren) {
    AppFixture f;
    f.start();
    const auto blocks = platform::parsePage(
        "# Titel\n\nText\n\n@picture LexiconBigFaces name=facesSmall event=showBigFaces\n\n@button btnEmail1 Schreiben\n");
    auto page = ui::buildPage("pageTest", blocks, f.host->assets());
    EXPECT_DOUBLE_EQ(page->width(), 640);
    EXPECT_TRUE(page->cacheAsBitmap());
    auto faces = page->findByName("facesSmall");
    auto mail = page->findByName("btnEmail1");
    ASSERT_TRUE(faces);
    ASSERT_TRUE(mail);
    int raised = 0, mailTaps = 0;
    // Listens on the page, not on the picture, so the event named in the picture's option has to
    // arrive at the page.
    page->addEventListener("showBigFaces", [&](platform::Event&) { ++raised; });
    mail->addEventListener(platform::pointer::TAP, [&](platform::Event&) { ++mailTaps; });
    f.manager().currentScreen()->addChild(page);
    f.tapNode(*faces);
    f.tapNode(*mail);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(mailTaps, 1);
}

TEST(PageEngine, LoaderDeliversNothingForMissingOrUnsafeNames) {
    AppFixture f;
    f.start();
    for (const std::string name : {"pageDoesNotExist", "../pages/pageContact", ""}) {
        bool called = false;
        // Starts non-null, so the null check below passes only if the callback really delivered
        // null.
        platform::NodePtr page = std::make_shared<platform::Node>();
        App::pages().load(name, [&](platform::NodePtr p) {
            called = true;
            page = p;
        });
        // Lets a delivery that comes after load() returns run while the captured locals still
        // exist.
        f.idle();
        EXPECT_TRUE(called) << name;
        EXPECT_EQ(page, nullptr) << name;
    }
}

TEST(PageEngine, TableColumnsKeepTheirLongestWord) {
    struct Case {
        std::vector<double> natural, least, expect;
    } cases[] = {
        {{100, 100}, {50, 50}, {290, 290}},                      // fits: spare room shared
        {{500, 300}, {100, 200}, {100 + 280 * 400.0 / 500, 200 + 280 * 100.0 / 500}},  // wraps, words kept
        {{400, 400}, {400, 380}, {400 * 580.0 / 780, 380 * 580.0 / 780}},            // even words too long
    };
    for (const auto& c : cases) {
        // In the second case the least widths take 300 of 580, and the remaining 280 is split by
        // natural minus least, 400 to 100: 224 and 56 more, so 324 and 256.
        const auto w = ui::distributeColumns(c.natural, c.least, 580);
        ASSERT_EQ(w.size(), c.expect.size());
        double sum = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            EXPECT_NEAR(w[i], c.expect[i], 1e-9) << i;
            sum += w[i];
        }
        // The columns fill the given width exactly, even when the least widths add up to 780 and
        // are scaled down.
        EXPECT_NEAR(sum, 580, 1e-9);
    }
}
