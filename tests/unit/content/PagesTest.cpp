/*
 * Loads every content page through the running app and checks that it arrives, is 640 units wide,
 * holds enough words and its required named children, and keeps its nodes inside the page. The
 * expected names come from groups(), which also sets the minimum words for each kind of page.
 * Loading delivers through a callback, so the event loop has to run before a result is read. A
 * second test parses the page files directly and asks the host's assets for each picture they
 * name.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <functional>
#include <map>

#include "platform/PageEngine.h"
#include "support/AppFixture.h"

namespace {

// Pages that share the same demands; minWords applies to each page by itself, not to the group's
// total.
struct Group {
    std::vector<std::string> names;
    int minWords;
    std::vector<std::string> children;  // named children every page of the group holds
};

// Both ends are included: ("pageMilestone", 1, 12) gives twelve names. A start above the end gives
// an empty list.
std::vector<std::string> numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// The names add up to the 66 pages the load test expects: 33 lexicon pages, the pain page, 12
// milestones, 10 product pages, 8 statements, contact and imprint. A new page has to be entered
// here and in that total.
std::vector<Group> groups() {
    std::vector<std::string> lexicon{"pageLexiconSick", "pageLexiconWaxination", "pageLexiconAccidents",
                                     "pageLexiconDoctor"};
    for (auto [prefix, n] : std::vector<std::pair<std::string, int>>{{"pageLexiconFever", 8},
                                                                     {"pageLexiconEars", 5},
                                                                     {"pageLexiconTeeth", 6},
                                                                     {"pageLexiconFlu", 2},
                                                                     {"pageLexiconHead", 4},
                                                                     {"pageLexiconThroat", 4}}) {
        auto more = numbered(prefix, 1, n);
        lexicon.insert(lexicon.end(), more.begin(), more.end());
    }
    auto products = numbered("pageProductsProduct", 1, 7);
    products.insert(products.end(), {"pageProductsExplore", "pageProductsExploreAbout", "pageProductsExploreIbuprofen"});
    auto statements = numbered("pageStatementProduct", 1, 7);
    statements.push_back("pageStatement");
    return {
        {lexicon, 180, {}},
        {{"pageLexiconPain"}, 180, {"facesSmall"}},
        {numbered("pageMilestone", 1, 12), 150, {}},
        {products, 150, {}},
        {statements, 150, {}},
        {{"pageContact"}, 60, {"btnEmail1"}},
        {{"pageImpress"}, 150, {"btnEmail1"}},
    };
}

// Adds the node's own text to that of all its descendants, so a text split over several nodes is
// counted in full. textContent() gives null for a node without text.
int words(platform::Node& node) {
    int n = 0;
    if (const std::string* t = node.textContent())
        n += static_cast<int>(QString::fromStdString(*t).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).size());
    for (const auto& c : node.children()) n += words(*c);
    return n;
}

// Every node lies inside the page's 640 units.
void expectInsideWidth(platform::Node& page, const std::string& name) {
    // A std::function, because the lambda has to call itself by name. Bounds are taken relative to
    // the page, not the parent, so offsets of nested nodes add up, and half a unit of slack on
    // both sides absorbs rounding.
    std::function<void(platform::Node&)> walk = [&](platform::Node& n) {
        const auto b = n.boundsIn(&page);
        EXPECT_GE(b.x, -0.5) << name << " " << n.className();
        EXPECT_LE(b.right(), 640.5) << name << " " << n.className();
        for (const auto& c : n.children()) walk(*c);
    };
    for (const auto& c : page.children()) walk(*c);
}

}  // namespace

TEST(ContentPages, EveryPageLoadsWithItsChildrenAndEnoughText) {
    AppFixture f;
    f.start();
    int pages = 0;
    for (const auto& g : groups()) {
        for (const auto& name : g.names) {
            platform::NodePtr page;
            // Kept apart from the page pointer to tell a callback that brought null from one that
            // did not run at all.
            bool delivered = false;
            App::pages().load(name, [&](platform::NodePtr p) {
                delivered = true;
                page = std::move(p);
            });
            // The callback writes to this round's local variables, so it has to run before they
            // are read and go out of scope.
            f.idle();
            ASSERT_TRUE(delivered) << name;
            if (!page) {
                // A missing page fails the test but the loop goes on, so one run lists all missing
                // pages.
                ADD_FAILURE() << "missing page " << name;
                continue;
            }
            ++pages;
            EXPECT_DOUBLE_EQ(page->width(), 640) << name;
            EXPECT_GE(words(*page), g.minWords) << name;
            for (const auto& child : g.children) EXPECT_TRUE(page->findByName(child)) << name << " lacks " << child;
            expectInsideWidth(*page, name);
        }
    }
    EXPECT_EQ(pages, 66);
}

TEST(ContentPages, EveryPictureAPageShowsExists) {
    AppFixture f;
    QDirIterator it(QString(MIMBELO_SOURCE_DIR) + "/pages", QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Parses the complete file, including lines that start with '@'.
        for (const auto& block : platform::parsePage(file.readAll().toStdString())) {
            if (block.kind == platform::PageBlock::Kind::Picture) {
                EXPECT_TRUE(f.host->assets().has(block.asset)) << file.fileName().toStdString() << ": " << block.asset;
            }
        }
    }
}
